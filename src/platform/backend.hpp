#pragma once
// The game backend: device and social sign-in, links with a force flag, account info, title
// data, and the signed-in account's file store with plain GET and PUT transfers. Every answer
// comes on a later frame, on the main thread, with either an error or the value.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorbel::qarn::platform {

/// Codes the game tells apart; any other code is a plain failure.
struct BackendCodes {
    static constexpr int LINKED_ACCOUNT_ALREADY_CLAIMED = 1012;
    static constexpr int SERVICE_UNAVAILABLE = 1123;
    static constexpr int FILE_OPERATION_PENDING = 1350;
    static constexpr int TRANSFER_FAILED = 2000;
};

struct BackendError {
    int code = 0;
    std::string message;
    std::string report() const { return std::to_string(code) + ": " + message; }
};

template <class T>
struct BackendReply {
    std::optional<BackendError> error;
    T value{};
};
struct Nothing {};

struct BackendLogin {
    std::string playerId, entityId, entityType;
    bool newlyCreated = false;
};

struct BackendAccountInfo {
    std::string customId, androidDeviceId, iosDeviceId;
    bool hasSocial = false, hasStore = false;
};

struct BackendFile {
    std::string fileName, downloadUrl, checksum;
    std::int64_t lastModifiedMillis = 0;  // UTC
    std::int64_t size = 0;
};

class Backend {
public:
    template <class T>
    using Answer = std::function<void(const BackendReply<T>&)>;

    virtual ~Backend() = default;

    virtual bool signedIn() = 0;
    /// Signs in with a device identifier; `os` is "Android" or "IOS". Every sign-in names the
    /// game's title on the backend, and a title the backend does not serve is refused.
    virtual void loginWithDevice(const std::string& titleId, const std::string& deviceId, const std::string& os,
                                 bool create, Answer<BackendLogin> answer) = 0;
    virtual void loginWithSocial(const std::string& titleId, const std::string& token, bool create,
                                 Answer<BackendLogin> answer) = 0;
    /// Signs in with a store account's server auth code.
    virtual void loginWithStore(const std::string& titleId, const std::string& authCode, bool create,
                                Answer<BackendLogin> answer) = 0;
    /// Links to the signed-in account; with `force` a link held by another account moves here.
    virtual void linkSocial(const std::string& token, bool force, Answer<Nothing> answer) = 0;
    virtual void linkStore(const std::string& authCode, bool force, Answer<Nothing> answer) = 0;
    virtual void linkDevice(const std::string& os, const std::string& deviceId, bool force, Answer<Nothing> answer) = 0;
    virtual void accountInfo(Answer<BackendAccountInfo> answer) = 0;
    virtual void titleData(const std::vector<std::string>& keys,
                           Answer<std::map<std::string, std::optional<std::string>>> answer) = 0;

    virtual void listFiles(Answer<std::vector<BackendFile>> answer) = 0;
    virtual void deleteFiles(const std::vector<std::string>& names, Answer<Nothing> answer) = 0;
    /// Answers one upload address per name.
    virtual void initiateUploads(const std::vector<std::string>& names, Answer<std::vector<std::string>> answer) = 0;
    virtual void abortUploads(const std::vector<std::string>& names, Answer<Nothing> answer) = 0;
    virtual void finalizeUploads(const std::vector<std::string>& names, Answer<Nothing> answer) = 0;
    virtual void httpGet(const std::string& url, Answer<std::string> answer) = 0;
    virtual void httpPut(const std::string& url, std::string bytes, Answer<Nothing> answer) = 0;
};

}  // namespace quorbel::qarn::platform
