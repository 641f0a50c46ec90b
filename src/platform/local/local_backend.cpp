/*
 * Answers the calls of a remote account and file service from JSON state and plain files in the
 * services folder. A typical call passes its gates first (sign-in or title, injected fault), reads
 * the accounts into a local copy, edits it, writes it back on success and gives the result to
 * reply, which delivers it later. Only the account set by a login is remembered in memory between
 * calls. An upload takes three steps in order: initiateUploads reserves the name, httpPut stages
 * the bytes, finalizeUploads moves them among the stored files and lists them.
 */
#include "platform/local/local_backend.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "platform/local/answer_later.hpp"

namespace quorbel::qarn::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* ACCOUNTS = "backend/accounts.json";
constexpr const char* FAULTS = "backend/faults.json";
// listFiles and initiateUploads build addresses from these prefixes, and httpGet and httpPut cut
// them off again. The closing slash is part of the prefix, so what remains begins with the
// account: "local:files/P000001/save.json" leaves "P000001/save.json".
constexpr const char* FILES_URL = "local:files/";
constexpr const char* UPLOADS_URL = "local:uploads/";

// A name becomes the last component of a path under an account's folder, so one that could lead to
// another folder is refused: empty, ".", ".." or with either slash in it. A dot inside, as in
// "save.json", passes.
bool safeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

/// The account holding `field` = `value`, or "".
std::string findAccount(const json& state, const std::string& field, const std::string& value) {
    // An account without the field reads as "" in the loop, so an empty value would match the
    // first account that lacks the link.
    if (value.empty() || !state.contains("accounts")) return {};
    // Keys come in sorted order, so if two accounts held the same value, the lower id would win.
    for (auto it = state["accounts"].begin(); it != state["accounts"].end(); ++it)
        if (it.value().value(field, std::string()) == value) return it.key();
    return {};
}

// Changes only the JSON passed in; the caller adds its link and writes the state, or the account
// and its serial are lost. With "nextAccount" at 7 it makes P000007 with entity E000007 and leaves
// 8; a missing counter starts at 1. The empty "files" object matters, since deleteFiles erases by
// key, which throws on a null value.
std::string newAccount(json& state) {
    const int serial = state.value("nextAccount", 1);
    state["nextAccount"] = serial + 1;
    const auto id = fmt::format("P{:06}", serial);
    state["accounts"][id] = {{"entity", fmt::format("E{:06}", serial)}, {"files", json::object()}};
    return id;
}

// The match is exact: "IOS" picks the iOS field, any other text the Android one. Sign-in and
// linking both ask here, so a linked device is found again under the same field.
std::string deviceField(const std::string& os) { return os == "IOS" ? "iosDeviceId" : "androidDeviceId"; }

/// The social user a token was issued for (the social stand-in's tokens are "token-<user>").
std::string socialUserOf(const std::string& token) {
    constexpr std::string_view prefix = "token-";
    // rfind from position 0 tests the start of the text only. "token-ann" gives "ann"; "token-"
    // and "ann" both give "", which the callers report as an invalid token.
    return token.rfind(prefix, 0) == 0 && token.size() > prefix.size() ? token.substr(prefix.size()) : std::string();
}

BackendError error(int code, std::string message) { return {code, std::move(message)}; }

}  // namespace

// Folds each byte into a 64-bit value by xor and multiplication; overflow simply wraps, as
// unsigned arithmetic does. Reading bytes as unsigned char keeps those above 127 from being
// sign-extended, and the padding gives 16 hex digits for any value. Checksums are kept in the
// accounts state, so a change to this formula would no longer agree with files already listed
// there.
std::string LocalBackend::checksumOf(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", h);
}

// By the time this runs the call has already done its work on disk; only the answer waits. The
// callback and the result are moved into the closure because the caller's own are gone when it
// fires.
template <class T>
void LocalBackend::reply(Answer<T> answer, BackendReply<T> r) {
    const double delay = folder_.number("backend", "delaySeconds");
    answerLater(delay, [answer = std::move(answer), r = std::move(r)] { answer(r); });
}

// Faults are counted down in a state file, so {"link": 2} fails the next two link calls and then
// rests at 0. The "down" switch is tested first and uses up no count. It leaves out the transfer
// kinds, which fail through their own counts alone. A result with a value means that the call must
// fail, whatever the code in it.
std::optional<BackendError> LocalBackend::fault(const std::string& kind, int code) {
    if (folder_.flag("backend", "down") && kind != "get" && kind != "put" && kind != "truncate")
        return error(BackendCodes::SERVICE_UNAVAILABLE, "the backend is down (switch \"down\")");
    auto faults = folder_.readState(FAULTS);
    const int left = faults.value(kind, 0);
    if (left <= 0) return std::nullopt;
    faults[kind] = left - 1;
    folder_.writeState(FAULTS, faults);
    return error(code, fmt::format("injected {} fault", kind));
}

std::optional<BackendError> LocalBackend::signedInError() const {
    if (account_.empty()) return error(1000, "not signed in");
    return std::nullopt;
}

// Reads the accounts again from the folder, so a new account must be written before this is
// called: indexing a const JSON object with a key it lacks is undefined behaviour.
BackendLogin LocalBackend::loginAs(const std::string& account, bool created) {
    account_ = account;
    const auto state = folder_.readState(ACCOUNTS);
    return {account, state["accounts"][account].value("entity", std::string()), "title_player_account", created};
}

std::optional<BackendError> LocalBackend::titleError(const std::string& titleId) {
    const auto served = folder_.text("backend", "titleId");
    // An empty title is refused even when the switch is empty too, so two unset values don't pass
    // as a match.
    if (titleId.empty() || titleId != served) return error(1001, fmt::format("unknown title '{}'", titleId));
    return std::nullopt;
}

void LocalBackend::loginWithDevice(const std::string& titleId, const std::string& deviceId, const std::string& os,
                                   bool create, Answer<BackendLogin> answer) {
    BackendReply<BackendLogin> r;
    // The fault is taken before the title is looked at, so a sign-in with a wrong title still uses
    // up one "signIn" count.
    r.error = fault("signIn", BackendCodes::SERVICE_UNAVAILABLE);
    if (!r.error) r.error = titleError(titleId);
    if (r.error) return reply(std::move(answer), r);
    if (deviceId.empty()) {
        r.error = error(1001, "no device id");
        return reply(std::move(answer), r);
    }
    auto state = folder_.readState(ACCOUNTS);
    auto account = findAccount(state, deviceField(os), deviceId);
    // The device's own field goes first, then "customId". An account found the second way is
    // signed in as it stands; the device id is not added to it.
    if (account.empty()) account = findAccount(state, "customId", deviceId);
    bool created = false;
    if (account.empty()) {
        if (!create) {
            r.error = error(1001, "no account for this device");
            return reply(std::move(answer), r);
        }
        // Reached only when neither lookup found an account and the caller allowed a new one. The
        // link is set before the write, so the next sign-in from this device finds the account and
        // reports created as false.
        account = newAccount(state);
        state["accounts"][account][deviceField(os)] = deviceId;
        folder_.writeState(ACCOUNTS, state);
        created = true;
    }
    r.value = loginAs(account, created);
    reply(std::move(answer), r);
}

void LocalBackend::loginWithSocial(const std::string& titleId, const std::string& token, bool create,
                                   Answer<BackendLogin> answer) {
    loginWithProvider(titleId, "social", token, create, std::move(answer));
}

void LocalBackend::loginWithStore(const std::string& titleId, const std::string& authCode, bool create,
                                  Answer<BackendLogin> answer) {
    loginWithProvider(titleId, "store", authCode, create, std::move(answer));
}

// Differs from the device sign-in in its key: the user is taken out of the token and looked up
// under `field`, so "token-ann" for "social" and for "store" can belong to two separate accounts.
void LocalBackend::loginWithProvider(const std::string& titleId, const std::string& field, const std::string& token,
                                     bool create, Answer<BackendLogin> answer) {
    BackendReply<BackendLogin> r;
    r.error = fault("signIn", BackendCodes::SERVICE_UNAVAILABLE);
    if (!r.error) r.error = titleError(titleId);
    if (r.error) return reply(std::move(answer), r);
    const auto user = socialUserOf(token);
    if (user.empty()) {
        r.error = error(1001, fmt::format("the {} token is not valid", field));
        return reply(std::move(answer), r);
    }
    auto state = folder_.readState(ACCOUNTS);
    auto account = findAccount(state, field, user);
    bool created = false;
    if (account.empty()) {
        if (!create) {
            r.error = error(1001, fmt::format("no account for this {} user", field));
            return reply(std::move(answer), r);
        }
        account = newAccount(state);
        state["accounts"][account][field] = user;
        folder_.writeState(ACCOUNTS, state);
        created = true;
    }
    r.value = loginAs(account, created);
    reply(std::move(answer), r);
}

void LocalBackend::linkSocial(const std::string& token, bool force, Answer<Nothing> answer) {
    linkProvider("social", token, force, std::move(answer));
}

void LocalBackend::linkStore(const std::string& authCode, bool force, Answer<Nothing> answer) {
    linkProvider("store", authCode, force, std::move(answer));
}

// Sign-in is checked before the fault, so a call made too early leaves the "link" count alone. The
// state is written on the successful branch only; a refusal drops the edited copy.
void LocalBackend::linkProvider(const std::string& field, const std::string& token, bool force,
                                Answer<Nothing> answer) {
    BackendReply<Nothing> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("link", 1001);
    if (r.error) return reply(std::move(answer), r);
    const auto user = socialUserOf(token);
    auto state = folder_.readState(ACCOUNTS);
    // An empty user finds no holder, so the lookup may come before the token is checked.
    const auto holder = findAccount(state, field, user);
    if (user.empty()) {
        r.error = error(1001, fmt::format("the {} token is not valid", field));
    } else if (!holder.empty() && holder != account_ && !force) {
        // Without `force` a link is never taken from another account. Linking again what this
        // account already holds is no conflict and succeeds.
        r.error = error(BackendCodes::LINKED_ACCOUNT_ALREADY_CLAIMED,
                        fmt::format("the {} account is linked to another player", field));
    } else {
        // Erasing first keeps a user on one account. If P000001 holds "ann" and P000002 links her
        // with `force`, P000001 loses the field and P000002 gets it, replacing any user it had
        // there.
        if (!holder.empty()) state["accounts"][holder].erase(field);
        state["accounts"][account_][field] = user;
        folder_.writeState(ACCOUNTS, state);
    }
    reply(std::move(answer), r);
}

// Follows linkProvider's rules, with the device id itself as the value looked up and stored.
void LocalBackend::linkDevice(const std::string& os, const std::string& deviceId, bool force, Answer<Nothing> answer) {
    BackendReply<Nothing> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("link", 1001);
    if (r.error) return reply(std::move(answer), r);
    auto state = folder_.readState(ACCOUNTS);
    const auto field = deviceField(os);
    const auto holder = findAccount(state, field, deviceId);
    if (deviceId.empty()) {
        r.error = error(1001, "no device id");
    } else if (!holder.empty() && holder != account_ && !force) {
        r.error = error(BackendCodes::LINKED_ACCOUNT_ALREADY_CLAIMED, "the device is linked to another player");
    } else {
        if (!holder.empty()) state["accounts"][holder].erase(field);
        state["accounts"][account_][field] = deviceId;
        folder_.writeState(ACCOUNTS, state);
    }
    reply(std::move(answer), r);
}

void LocalBackend::accountInfo(Answer<BackendAccountInfo> answer) {
    BackendReply<BackendAccountInfo> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("accountInfo", BackendCodes::SERVICE_UNAVAILABLE);
    if (r.error) return reply(std::move(answer), r);
    const auto a = folder_.readState(ACCOUNTS)["accounts"][account_];
    r.value.customId = a.value("customId", std::string());
    r.value.androidDeviceId = a.value("androidDeviceId", std::string());
    r.value.iosDeviceId = a.value("iosDeviceId", std::string());
    r.value.hasSocial = !a.value("social", std::string()).empty();
    r.value.hasStore = !a.value("store", std::string()).empty();
    reply(std::move(answer), r);
}

// Needs no sign-in. A key absent from the switch is absent from the answer, while one set to null
// comes back as an empty optional, so callers can tell the two apart. Strings are returned bare
// and other values as JSON text: 5 becomes "5".
void LocalBackend::titleData(const std::vector<std::string>& keys,
                             Answer<std::map<std::string, std::optional<std::string>>> answer) {
    BackendReply<std::map<std::string, std::optional<std::string>>> r;
    r.error = fault("titleData", BackendCodes::SERVICE_UNAVAILABLE);
    if (r.error) return reply(std::move(answer), r);
    const auto data = folder_.switches("backend").value("titleData", json::object());
    for (const auto& key : keys) {
        const auto it = data.find(key);
        if (it == data.end()) continue;
        if (it->is_null())
            r.value[key] = std::nullopt;
        else
            r.value[key] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    reply(std::move(answer), r);
}

void LocalBackend::listFiles(Answer<std::vector<BackendFile>> answer) {
    BackendReply<std::vector<BackendFile>> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("list", BackendCodes::SERVICE_UNAVAILABLE);
    if (r.error) return reply(std::move(answer), r);
    const auto files = folder_.readState(ACCOUNTS)["accounts"][account_].value("files", json::object());
    // The details come from the accounts state and not from the disk, so a file put into the
    // folder by hand is not listed until finalizeUploads records it.
    for (auto it = files.begin(); it != files.end(); ++it)
        r.value.push_back({it.key(), FILES_URL + account_ + "/" + it.key(), it->value("checksum", std::string()),
                           it->value("lastModified", std::int64_t{0}), it->value("size", std::int64_t{0})});
    reply(std::move(answer), r);
}

void LocalBackend::deleteFiles(const std::vector<std::string>& names, Answer<Nothing> answer) {
    BackendReply<Nothing> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("delete", 1001);
    if (r.error) return reply(std::move(answer), r);
    auto state = folder_.readState(ACCOUNTS);
    // Deleting is repeatable: an unlisted name or a file already gone raises no error, and a name
    // refused by safeName is passed over without failing the rest.
    for (const auto& name : names) {
        if (!safeName(name)) continue;
        state["accounts"][account_]["files"].erase(name);
        std::error_code ec;
        fs::remove(folder_.path() / "backend/files" / account_ / name, ec);
    }
    folder_.writeState(ACCOUNTS, state);
    reply(std::move(answer), r);
}

void LocalBackend::initiateUploads(const std::vector<std::string>& names, Answer<std::vector<std::string>> answer) {
    BackendReply<std::vector<std::string>> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("initiate", BackendCodes::FILE_OPERATION_PENDING);
    if (r.error) return reply(std::move(answer), r);
    auto state = folder_.readState(ACCOUNTS);
    auto& pending = state["accounts"][account_]["pending"];
    // On an account that has had no upload yet, the indexing above has just made a null here; the
    // loops below need an array.
    if (!pending.is_array()) pending = json::array();
    // Two passes make the call all or nothing. Every name is checked before any is reserved, so
    // with "a" pending, a request for "b" and "a" is refused and "b" stays free.
    for (const auto& name : names) {
        if (!safeName(name)) {
            r.error = error(1001, "bad file name");
            return reply(std::move(answer), r);
        }
        for (const auto& p : pending)
            if (p == name) {
                r.error = error(BackendCodes::FILE_OPERATION_PENDING, "an upload of " + name + " is pending");
                r.value.clear();
                return reply(std::move(answer), r);
            }
    }
    for (const auto& name : names) {
        // `pending` refers into `state`, so the write after the loop saves these additions.
        pending.push_back(name);
        r.value.push_back(UPLOADS_URL + account_ + "/" + name);
    }
    folder_.writeState(ACCOUNTS, state);
    reply(std::move(answer), r);
}

void LocalBackend::abortUploads(const std::vector<std::string>& names, Answer<Nothing> answer) {
    BackendReply<Nothing> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("abort", 1001);
    if (r.error) return reply(std::move(answer), r);
    auto state = folder_.readState(ACCOUNTS);
    auto& pending = state["accounts"][account_]["pending"];
    // Rebuilds the list without the given names: pending a, b, c with b aborted leaves a, c. Names
    // that were not pending change nothing. This is how a reservation left by a broken upload is
    // released, so that initiateUploads accepts the name again.
    json kept = json::array();
    if (pending.is_array())
        for (const auto& p : pending)
            if (std::find(names.begin(), names.end(), p.get<std::string>()) == names.end()) kept.push_back(p);
    pending = kept;
    for (const auto& name : names) {
        std::error_code ec;
        // The staged bytes go as well; if httpPut never ran there is no file, and the error code
        // keeps that from throwing.
        if (safeName(name)) fs::remove(folder_.path() / "backend/uploads" / account_ / name, ec);
    }
    folder_.writeState(ACCOUNTS, state);
    reply(std::move(answer), r);
}

void LocalBackend::finalizeUploads(const std::vector<std::string>& names, Answer<Nothing> answer) {
    BackendReply<Nothing> r;
    r.error = signedInError();
    if (!r.error) r.error = fault("finalize", 1001);
    if (r.error) return reply(std::move(answer), r);
    auto state = folder_.readState(ACCOUNTS);
    auto& account = state["accounts"][account_];
    for (const auto& name : names) {
        const auto staged = folder_.path() / "backend/uploads" / account_ / name;
        std::error_code ec;
        // The name is checked before the disk is asked. A name without staged bytes ends the call
        // with an error, so httpPut has to come first.
        if (!safeName(name) || !fs::exists(staged, ec)) {
            r.error = error(1001, "nothing was uploaded for " + name);
            return reply(std::move(answer), r);
        }
        // Read before the rename, because the staged path no longer exists afterwards. Size and
        // checksum thus describe the very bytes that were moved.
        const auto bytes = eng::files::readAll(staged);
        const auto target = folder_.path() / "backend/files" / account_ / name;
        fs::create_directories(target.parent_path());
        eng::files::durableRename(staged, target);
        account["files"][name] = {
            {"size", bytes.size()}, {"checksum", checksumOf(bytes)}, {"lastModified", eng::clock().nowMillis()}};
    }
    // Finished names leave the pending list, which lets the same file be uploaded again;
    // reservations for other names stay.
    json kept = json::array();
    for (const auto& p : account.value("pending", json::array()))
        if (std::find(names.begin(), names.end(), p.get<std::string>()) == names.end()) kept.push_back(p);
    account["pending"] = kept;
    folder_.writeState(ACCOUNTS, state);
    reply(std::move(answer), r);
}

void LocalBackend::httpGet(const std::string& url, Answer<std::string> answer) {
    BackendReply<std::string> r;
    r.error = fault("get", BackendCodes::TRANSFER_FAILED);
    if (r.error) return reply(std::move(answer), r);
    // Takes the address apart: "local:files/P000001/save.json" leaves "P000001/save.json" with the
    // slash at 7, so the file is backend/files/P000001/save.json. Another prefix leaves an empty
    // rest without a slash, which ends in the 404 below.
    const std::string prefix = FILES_URL;
    const auto rest = url.rfind(prefix, 0) == 0 ? url.substr(prefix.size()) : std::string();
    const auto slash = rest.find('/');
    const auto file = folder_.path() / "backend/files" / rest.substr(0, slash) /
                      (slash == std::string::npos ? std::string() : rest.substr(slash + 1));
    std::error_code ec;
    if (slash == std::string::npos || !safeName(rest.substr(slash + 1)) || !fs::is_regular_file(file, ec)) {
        r.error = error(404, "no such file: " + url);
        return reply(std::move(answer), r);
    }
    r.value = eng::files::readAll(file);
    // Taken only once the file has been read, so a failed download doesn't use up the count. The
    // cut body is delivered as a success: 101 bytes arrive as 50 and no error is set, and only the
    // listed size or checksum gives it away.
    if (fault("truncate", 0)) r.value.resize(r.value.size() / 2);
    reply(std::move(answer), r);
}

void LocalBackend::httpPut(const std::string& url, std::string bytes, Answer<Nothing> answer) {
    BackendReply<Nothing> r;
    r.error = fault("put", BackendCodes::TRANSFER_FAILED);
    if (r.error) return reply(std::move(answer), r);
    const std::string prefix = UPLOADS_URL;
    const auto rest = url.rfind(prefix, 0) == 0 ? url.substr(prefix.size()) : std::string();
    const auto slash = rest.find('/');
    if (slash == std::string::npos || !safeName(rest.substr(slash + 1))) {
        r.error = error(400, "not an upload address: " + url);
        return reply(std::move(answer), r);
    }
    // The bytes stay in the staging folder, out of reach of listFiles and httpGet, until
    // finalizeUploads moves them.
    const auto file = folder_.path() / "backend/uploads" / rest.substr(0, slash) / rest.substr(slash + 1);
    fs::create_directories(file.parent_path());
    eng::files::writeDurably(file, bytes);
    reply(std::move(answer), r);
}

}  // namespace quorbel::qarn::platform
