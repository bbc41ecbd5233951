#pragma once
// An HTTPS GET that runs on a kit worker thread. Its success or failure
// callback is delivered on the main thread when the host next gives the kit
// time ("Kit Async"/"Deliver"), never inside start().
//
// Safe forms kept here: only https addresses are fetched, redirects too (at
// most five); certificates and host names are always verified, against the
// system's store or only the certificate authority file the host names;
// connect and total time limits and a body cap hold for every request. A
// status other than 2xx, a certificate or name failure, a time-out or a
// passed cap is a failure with its error text.
//
// The caller owns the request; destroying it cancels a running transfer
// and no callback comes for it afterwards.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/callback.h"

namespace kit {

struct InternetTransfer;  // kit-private

class InternetGET {
public:
    static constexpr std::int32_t defaultConnectSeconds = 10;
    static constexpr std::int32_t defaultTotalSeconds = 60;
    static constexpr std::size_t defaultMaxBytes = 1024;

    InternetGET(const std::string& url, const Callback& success, const Callback& failure);
    ~InternetGET();
    InternetGET(const InternetGET&) = delete;
    InternetGET& operator=(const InternetGET&) = delete;

    // False when the address is refused (not https, or not an address at
    // all); such a request never starts and gives no callback.
    bool valid() const { return valid_; }
    const std::string& url() const { return url_; }

    // Before start().
    void setTimeouts(std::int32_t connectSeconds, std::int32_t totalSeconds);
    void setMaxBytes(std::size_t maxBytes);

    // Starts the transfer once; false when the request is not valid or has
    // started already.
    bool start();
    bool running() const;

    // After a callback: the body (bytes as received) and the error text
    // ("" on success).
    const std::string& response() const { return response_; }
    const std::string& error() const { return error_; }
    long status() const { return status_; }

    // True for an absolute "https://host..." address.
    static bool isHttpsAddress(const std::string& url);

private:
    friend void deliverCompleted(std::int64_t);
    std::string url_;
    CallbackCopy success_;
    CallbackCopy failure_;
    bool valid_ = false;
    bool started_ = false;
    std::int32_t connectSeconds_ = defaultConnectSeconds;
    std::int32_t totalSeconds_ = defaultTotalSeconds;
    std::size_t maxBytes_ = defaultMaxBytes;
    std::int64_t id_ = 0;
    std::shared_ptr<InternetTransfer> transfer_;
    std::string response_;
    std::string error_;
    long status_ = 0;
};

}  // namespace kit
