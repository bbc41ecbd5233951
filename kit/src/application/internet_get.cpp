// HTTPS GETs on worker threads. A worker touches only its own transfer and
// the queue of finished ids; the requests themselves, their callbacks and
// the table of live requests belong to the main thread.

#include "kit/internet_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "internet_queue.h"

namespace kit {

// Shared by the request and its worker. The fields down to maxBytes are filled in before the
// worker starts and then only read; cancel is atomic because the main thread sets it while the
// worker runs.
struct InternetTransfer {
    std::int64_t id = 0;
    std::string url;
    std::string caFile;
    long connectMs = 0;
    long totalMs = 0;
    std::size_t maxBytes = 0;
    std::atomic<bool> cancel{false};
    std::thread worker;
    // Written by the worker before it queues its id; read by the main thread
    // after taking the id from the queue.
    std::string body;
    std::string error;
    long status = 0;
    bool overCap = false;
    bool allowed = true;
};

namespace {

// The mutex guards both the finished ids and the count. The count also includes requests that have
// finished but still wait for delivery.
struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::int64_t> finished;
    std::int32_t outstanding = 0;  // started, neither delivered nor destroyed
};

Queue& queue() {
    static Queue q;
    return q;
}

// Main thread only.
std::map<std::int64_t, InternetGET*>& live() {
    static std::map<std::int64_t, InternetGET*> table;
    return table;
}

// Starts at 1 and needs no lock, as requests are started on the main thread only.
std::int64_t nextId() {
    static std::int64_t id = 0;
    return ++id;
}

// Collects the body piece by piece. With a cap of 100 bytes and 90 held, a piece of 10 fits and
// one of 20 is refused whole.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<InternetTransfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->overCap = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

// A nonzero return makes curl abort, which is how the destructor's cancel reaches a running
// transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<InternetTransfer*>(user)->cancel.load() ? 1 : 0;
}

// Runs the transfer to its end and leaves either a body or an error text, never both. An empty
// error is what marks success later on.
void fetch(InternetTransfer& t) {
    if (!t.allowed) {
        t.error = "This host lets no request reach the network.";
        return;
    }
    CURL* c = curl_easy_init();
    if (!c) {
        t.error = "The request could not be set up.";
        return;
    }
    // Starts empty, so that a failure for which curl writes no detail can be told apart below.
    char why[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are held to https as well; the check on the first address does not cover where a
    // server sends us next.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, t.caFile.c_str());
        // Clears the default certificate directory, so that the given file is the one source of
        // authorities.
        curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, t.connectMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, t.totalMs);
    // Keeps curl from using signals for its timeouts, which is unsound in a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces a size over the cap; onBody catches answers whose size
    // is not announced.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    // Progress is off by default, and onProgress would then not be called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, why);
    const CURLcode res = curl_easy_perform(c);
    // Must come before the clean-up, which frees the handle.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.status);
    curl_easy_cleanup(c);
    // Tested before the general failure, because a transfer stopped by onBody also ends with an
    // error code, and its text would only speak of a failed write.
    if (t.overCap || res == CURLE_FILESIZE_EXCEEDED) {
        t.error = "The answer is larger than " + std::to_string(t.maxBytes) + " bytes.";
    } else if (res != CURLE_OK) {
        t.error = why[0] ? why : curl_easy_strerror(res);
    } else if (t.status < 200 || t.status > 299) {
        t.error = "The server answered with status " + std::to_string(t.status) + ".";
    }
    // Drops a partial body or the text of an error page.
    if (!t.error.empty()) t.body.clear();
}

// The worker's last step: after this the main thread may read the transfer's results.
void finished(std::int64_t id) {
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.finished.push_back(id);
    }
    q.ready.notify_all();
}

}  // namespace

bool InternetGET::isHttpsAddress(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // No blanks or control bytes: such an address is no address.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        return static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f;
    });
}

InternetGET::InternetGET(const std::string& url, const Callback& success, const Callback& failure)
    : url_(url), success_(copyCallback(success)), failure_(copyCallback(failure)), valid_(isHttpsAddress(url)) {}

// Blocks until the worker has stopped. A request destroyed before delivery runs no callback.
InternetGET::~InternetGET() {
    if (!transfer_) return;
    transfer_->cancel = true;
    // Joined before the queue is cleaned: the worker has then queued its id, and the removal below
    // cannot miss it.
    if (transfer_->worker.joinable()) transfer_->worker.join();
    // Erases nothing if the request was already delivered, so the count is not lowered twice.
    if (live().erase(id_) > 0) {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        --q.outstanding;
        q.finished.erase(std::remove(q.finished.begin(), q.finished.end(), id_), q.finished.end());
    }
}

// Zero or negative values keep the present setting: (0, 30) changes only the total.
void InternetGET::setTimeouts(std::int32_t connectSeconds, std::int32_t totalSeconds) {
    if (connectSeconds > 0) connectSeconds_ = connectSeconds;
    if (totalSeconds > 0) totalSeconds_ = totalSeconds;
}

void InternetGET::setMaxBytes(std::size_t maxBytes) {
    if (maxBytes > 0) maxBytes_ = maxBytes;
}

// Works once per request and only for a valid address. True means that an answer will come through
// delivery, even if it is a refusal.
bool InternetGET::start() {
    if (!valid_ || started_) return false;
    started_ = true;
    auto t = std::make_shared<InternetTransfer>();
    // The settings are copied here, so later calls to the setters do not reach a transfer under
    // way.
    t->id = id_ = nextId();
    t->url = url_;
    t->connectMs = connectSeconds_ * 1000L;
    t->totalMs = totalSeconds_ * 1000L;
    t->maxBytes = maxBytes_;
    if (auto* app = internal::seam().application) {
        t->caFile = app->certificateAuthorityFile();
        t->allowed = app->webRequestsAllowed();
        // A host limit above 0 only shortens: with 60 seconds asked and a limit of 5000, the total
        // becomes 5000 ms.
        if (const std::int32_t limit = app->requestTimeLimitMs(); limit > 0) {
            t->totalMs = std::min<long>(t->totalMs, limit);
            t->connectMs = std::min<long>(t->connectMs, limit);
        }
    }
    transfer_ = t;
    // The table holds a bare pointer, which the destructor or the delivery takes out. It is
    // entered before the worker starts, so a quick finish still finds its request.
    live()[id_] = this;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        ++q.outstanding;
    }
    if (!t->allowed) {
        // Refused here, with no worker: it answers at the next delivery.
        fetch(*t);
        finished(t->id);
        return true;
    }
    // The network library is set up only for a request that is sent.
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The lambda holds its own share of the transfer, so the data lives as long as the worker uses
    // it.
    t->worker = std::thread([t] {
        fetch(*t);
        finished(t->id);
    });
    return true;
}

bool InternetGET::running() const { return transfer_ && live().count(id_) > 0; }

// Takes the request off the books, moves the results into it and runs one of its two callbacks. An
// id no longer in the table is ignored.
void deliverCompleted(std::int64_t id) {
    auto it = live().find(id);
    if (it == live().end()) return;
    InternetGET* g = it->second;
    // Erased before the callback, so running() is already false inside it and a destructor called
    // there does not count the request again.
    live().erase(it);
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        --q.outstanding;
    }
    InternetTransfer& t = *g->transfer_;
    // The worker has queued its id and is about to end, so this wait is short. A refused request
    // has no worker to join.
    if (t.worker.joinable()) t.worker.join();
    g->response_ = std::move(t.body);
    g->error_ = std::move(t.error);
    g->status_ = t.status;
    // The callback may destroy the request: keep what it needs first.
    const CallbackCopy cb = g->error_.empty() ? g->success_ : g->failure_;
    if (cb) cb->call();
}

namespace internal {

// The lock is held only to take the ids and to read the count, not during callbacks: these may
// start or destroy requests, which lock the same mutex.
std::int32_t deliverInternetRequests(std::int32_t waitMs, std::int32_t& pending) {
    Queue& q = queue();
    std::deque<std::int64_t> ids;
    {
        std::unique_lock<std::mutex> lock(q.mutex);
        if (waitMs > 0)
            q.ready.wait_for(lock, std::chrono::milliseconds(waitMs),
                             [&] { return !q.finished.empty() || q.outstanding == 0; });
        // Takes the whole batch; ids that arrive during the callbacks wait for the next call.
        ids.swap(q.finished);
    }
    std::int32_t delivered = 0;
    for (std::int64_t id : ids) {
        // An earlier callback in this batch may have destroyed this request.
        if (live().count(id) == 0) continue;
        deliverCompleted(id);
        ++delivered;
    }
    // Read after the callbacks, so requests they started are counted too.
    std::lock_guard<std::mutex> lock(q.mutex);
    pending = q.outstanding;
    return delivered;
}

}  // namespace internal

}  // namespace kit
