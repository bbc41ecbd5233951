#pragma once
// A real HTTPS server on the loopback interface for the web tests, with a
// certificate from a test authority made when the server starts (trusted by
// pointing the host at caFile()); and an Ed25519 key pair to sign update
// archives. Nothing leaves the machine; every wait is bounded.

#include <sys/types.h>

#include <string>
#include <vector>


namespace orv::test {

class LocalHttps {
public:
    LocalHttps();
    ~LocalHttps();
    LocalHttps(const LocalHttps&) = delete;
    LocalHttps& operator=(const LocalHttps&) = delete;

    bool running() const { return port_ > 0; }
    // "https://localhost:PORT" + path; byAddress names the server by its IP
    // address, which its certificate does not.
    std::string url(const std::string& path, bool byAddress = false) const;
    // The authority that signed the server's certificate, and one that did not.
    std::string caFile() const { return at("ca.pem"); }
    std::string otherCaFile() const { return at("other-ca.pem"); }
    // Serves `bytes` at `path` from now on.
    void put(const std::string& path, const std::string& bytes) const;
    // Serves each of `answers` at `path` in turn, one a request, the last
    // one from then on.
    void putTurns(const std::string& path, const std::vector<std::string>& answers) const;
    // The paths asked for so far, in order.
    std::vector<std::string> requests() const;
    const std::string& folder() const { return dir_; }

private:
    std::string at(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;  // the server's own temporary folder
    pid_t pid_ = -1;
    int port_ = 0;
};

// An Ed25519 key pair made for the test.
class SigningKey {
public:
    SigningKey();
    ~SigningKey();
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;
    std::string publicKeyHex() const { return publicHex_; }
    // The 64-byte detached signature of `data`.
    std::string sign(const std::string& data) const;

private:
    void* key_ = nullptr;
    std::string publicHex_;
};

// Runs a command of the test's own (openssl, python3); true when it exits 0.
bool runCommand(const std::vector<std::string>& argv);
// A file of the source tree.
std::string sourceFile(const std::string& relative);

}  // namespace orv::test
