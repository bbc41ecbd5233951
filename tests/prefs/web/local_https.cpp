/*
 * Makes throwaway certificates with openssl, starts a Python HTTPS server as a child process and
 * exchanges everything with it through files in one temporary folder. The child prints its port to
 * a file the constructor polls, answers come from the www folder, and requests are read back from
 * a log. Setup failures throw nothing of their own: the port stays 0 and running() reports it. The
 * destructor ends the child before deleting the folder. Signing is separate and keeps its key pair
 * in memory.
 */
#include "tests/prefs/web/local_https.h"

#include "tests/prefs/temp_folder.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; spawn() passes it on so that children inherit the
// environment.
extern char** environ;

namespace orv::test {

namespace {

// Starts a program found through PATH and returns its process id, or -1. Standard output goes to
// `out` and errors to `out` plus ".err". The caller must wait for the child.
pid_t spawn(const std::vector<std::string>& argv, const std::string& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the call. The cast is needed
    // because the interface takes non-const pointers.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // The call returns an error number instead of -1, and the id is unspecified on failure, so it
    // is set back.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The certificate authority `name` and, when `server`, a certificate for
// "localhost" signed by it.
bool makeAuthority(const std::string& folder, const std::string& name, bool server) {
    const auto in = [&](const std::string& file) { return folder + "/" + file; };
    const std::string key = in(name + ".key"), pem = in(name + ".pem");
    // "-nodes" leaves the key unencrypted, so openssl does not stop to ask for a pass phrase.
    if (!runCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                     "-keyout", key, "-out", pem, "-days", "2", "-subj", "/CN=Orvane test " + name, "-addext",
                     "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}))
        return false;
    if (!server) return true;
    // The certificate names the host by DNS name alone, so a client that connects by IP address
    // fails the name check.
    writeText(in("server.ext"),
              "subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    return runCommand({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                       in("server.key"), "-out", in("server.csr"), "-subj", "/CN=localhost"}) &&
           runCommand({"openssl", "x509", "-req", "-in", in("server.csr"), "-CA", pem, "-CAkey", key,
                       "-CAcreateserial", "-out", in("server.pem"), "-days", "2", "-extfile", in("server.ext")});
}

}  // namespace

bool runCommand(const std::vector<std::string>& argv) {
    // The process id in the name keeps test programs running side by side from sharing a log.
    const std::string log = std::filesystem::temp_directory_path() / ("orvane-cmd-" + std::to_string(::getpid()));
    const pid_t pid = spawn(argv, log);
    if (pid < 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove(log);
    std::filesystem::remove(log + ".err");
    // The exit code means something only after a normal exit, so a child killed by a signal counts
    // as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string sourceFile(const std::string& relative) {
    const char* root = std::getenv("ORVANE_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

LocalHttps::LocalHttps() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-https-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    dir_ = pattern;
    // The first authority signs the server's certificate. The second signs nothing and serves as
    // one the host should not accept.
    if (!makeAuthority(dir_, "ca", true) || !makeAuthority(dir_, "other-ca", false)) return;
    std::filesystem::create_directories(at("www"));
    const std::string out = at("server.out");
    pid_ = spawn({"python3", sourceFile("tests/prefs/web/https_server.py"), at("www"), at("server.pem"),
                  at("server.key")},
                 out);
    if (pid_ < 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
        // The output is empty until the server has its port, so reading fails and is tried again
        // every 20 ms for at most 15 seconds.
        std::istringstream in(readText(out));
        if (in >> port_ && port_ > 0) return;
        port_ = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

LocalHttps::~LocalHttps() {
    // The guard matters: kill() with -1 would signal every process the user may signal. Waiting
    // afterwards reaps the child and ensures it no longer writes into the folder being deleted.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // With an error code, remove_all reports file system errors without throwing, which a
    // destructor must not do.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::string LocalHttps::url(const std::string& path, bool byAddress) const {
    return std::string("https://") + (byAddress ? "127.0.0.1" : "localhost") + ":" + std::to_string(port_) + path;
}

void LocalHttps::put(const std::string& path, const std::string& bytes) const { writeText(at("www" + path), bytes); }

void LocalHttps::putTurns(const std::string& path, const std::vector<std::string>& answers) const {
    for (std::size_t i = 0; i < answers.size(); ++i)
        writeText(at("www" + path + ".turns/" + std::to_string(i + 1)), answers[i]);
}

std::vector<std::string> LocalHttps::requests() const {
    std::vector<std::string> out;
    std::istringstream in(readText(at("requests.log")));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

SigningKey::SigningKey() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    // If key generation fails, the key stays null and the public text empty.
    if (ctx && EVP_PKEY_keygen_init(ctx) == 1) EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    key_ = key;
    unsigned char raw[32];
    std::size_t len = sizeof raw;
    if (key && EVP_PKEY_get_raw_public_key(key, raw, &len) == 1) {
        static const char* hex = "0123456789abcdef";
        for (std::size_t i = 0; i < len; ++i) {
            // High half first: the byte 0xA7 becomes "a7", so the 32 bytes give 64 characters.
            publicHex_ += hex[raw[i] >> 4];
            publicHex_ += hex[raw[i] & 15];
        }
    }
}

SigningKey::~SigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

std::string SigningKey::sign(const std::string& data) const {
    std::string sig(64, '\0');
    std::size_t len = sig.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 does its own hashing, so the digest must be null and the data signed in one call.
    const bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)) == 1 &&
                    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                                   reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    // Failure gives an empty string, which UpdateFixture::serve takes as no signature file.
    return ok ? sig : std::string();
}

}  // namespace orv::test
