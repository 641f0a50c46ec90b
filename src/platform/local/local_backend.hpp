#pragma once
// The backend as files in the services folder, shared by every data folder that uses it, so
// two data folders are two devices of one player. backend/accounts.json holds the accounts with
// their device, social and store links and their file lists; backend/files/ and
// backend/uploads/ hold the stored and the half-uploaded files. Faults are injected through
// backend/faults.json: a count of next calls to fail per kind ("signIn", "accountInfo",
// "titleData", "list", "delete", "initiate", "abort", "finalize", "get", "put", "truncate"),
// or for ever while the switch "down" is set. Title data comes from the switch "titleData"; a
// sign-in for another title than the switch "titleId" is refused. Social tokens and store auth
// codes are the social stand-in's "token-<user>".

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/backend.hpp"
#include "platform/local/services_folder.hpp"

namespace quorbel::qarn::platform {

class LocalBackend : public Backend {
public:
    explicit LocalBackend(ServicesFolder& folder) : folder_(folder) {}

    bool signedIn() override { return !account_.empty(); }
    void loginWithDevice(const std::string& titleId, const std::string& deviceId, const std::string& os, bool create,
                         Answer<BackendLogin> answer) override;
    void loginWithSocial(const std::string& titleId, const std::string& token, bool create,
                         Answer<BackendLogin> answer) override;
    void loginWithStore(const std::string& titleId, const std::string& authCode, bool create,
                        Answer<BackendLogin> answer) override;
    void linkSocial(const std::string& token, bool force, Answer<Nothing> answer) override;
    void linkStore(const std::string& authCode, bool force, Answer<Nothing> answer) override;
    void linkDevice(const std::string& os, const std::string& deviceId, bool force, Answer<Nothing> answer) override;
    void accountInfo(Answer<BackendAccountInfo> answer) override;
    void titleData(const std::vector<std::string>& keys,
                   Answer<std::map<std::string, std::optional<std::string>>> answer) override;
    void listFiles(Answer<std::vector<BackendFile>> answer) override;
    void deleteFiles(const std::vector<std::string>& names, Answer<Nothing> answer) override;
    void initiateUploads(const std::vector<std::string>& names, Answer<std::vector<std::string>> answer) override;
    void abortUploads(const std::vector<std::string>& names, Answer<Nothing> answer) override;
    void finalizeUploads(const std::vector<std::string>& names, Answer<Nothing> answer) override;
    void httpGet(const std::string& url, Answer<std::string> answer) override;
    void httpPut(const std::string& url, std::string bytes, Answer<Nothing> answer) override;

    /// The account signed in by this process ("" before).
    const std::string& account() const { return account_; }
    /// A checksum of stored bytes, as the file listing reports it.
    static std::string checksumOf(const std::string& bytes);

private:
    template <class T>
    void reply(Answer<T> answer, BackendReply<T> r);
    /// Takes one injected fault of `kind`, or the standing "down" switch.
    std::optional<BackendError> fault(const std::string& kind, int code);
    BackendLogin loginAs(const std::string& account, bool created);
    std::optional<BackendError> signedInError() const;
    std::optional<BackendError> titleError(const std::string& titleId);
    /// Signs in to the account whose `field` holds the provider user of `token`.
    void loginWithProvider(const std::string& titleId, const std::string& field, const std::string& token, bool create,
                           Answer<BackendLogin> answer);
    void linkProvider(const std::string& field, const std::string& token, bool force, Answer<Nothing> answer);

    ServicesFolder& folder_;
    std::string account_;
};

}  // namespace quorbel::qarn::platform
