/*
 * Each question ends in the same way: the service's "answer" switch picks a sheet, a ready answer
 * or a failure, and the callback given to prompt records the outcome in the services folder before
 * passing it to the caller. Permissions and sign-ins are kept as state that is read back from disk
 * on each query, while the review flow only appends to a log. Answers arrive through answerLater,
 * after the asking call has returned. The callbacks hold `this`, so the object has to outlive any
 * answer still pending.
 */
#include "platform/local/local_prompts.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "platform/local/answer_later.hpp"
#include "platform/local/service_sheet.hpp"
#include "platform/local/stand_in_text.hpp"

namespace quorbel::qarn::platform {

// The words are the same for each service, so "grant" also accepts a review and "deny" also
// cancels a sign-in. A switch that is missing, not a string or spelt differently, "Accept" with a
// capital for one, ends as Ask.
PromptAnswer promptAnswer(ServicesFolder& folder, std::string_view service) {
    const auto a = folder.text(service, "answer");
    if (a == "accept" || a == "grant" || a == "complete") return PromptAnswer::Accept;
    if (a == "cancel" || a == "deny") return PromptAnswer::Cancel;
    if (a == "fail") return PromptAnswer::Fail;
    return PromptAnswer::Ask;
}

namespace {

/// Runs `answer(accepted, failed)` on a later frame, asking with a sheet when switched so.
/// `covers(shown)` hears false as the sheet opens over the game and true once it is answered.
void prompt(ServicesFolder& folder, std::string_view service, SheetRequest sheet,
            std::function<void(bool accepted, bool failed)> answer,
            const std::function<void(bool shown)>& covers = {}) {
    // Delay and answer are both read when the prompt is made, so an edit to the switches during
    // the wait affects the next prompt, not this one.
    const double delay = folder.number(service, "delaySeconds");
    switch (promptAnswer(folder, service)) {
        case PromptAnswer::Ask:
            // The lambda is mutable so that the sheet and the answer can be moved on; in a const
            // one the same moves would quietly copy. `covers` is captured by value because the
            // reference it comes from may be a default argument that is gone by then.
            answerLater(delay, [sheet = std::move(sheet), answer = std::move(answer), covers]() mutable {
                if (covers) covers(false);
                ServiceSheet::ask(std::move(sheet), [answer = std::move(answer), covers](bool ok) {
                    // The game hears that it is shown again before the answer runs, so the
                    // answer's own code does not start while the game still counts as covered. The
                    // switched answers below open no sheet and leave `covers` uncalled.
                    if (covers) covers(true);
                    answer(ok, false);
                });
            });
            return;
        case PromptAnswer::Accept:
            answerLater(delay, [answer = std::move(answer)] { answer(true, false); });
            return;
        case PromptAnswer::Cancel:
            answerLater(delay, [answer = std::move(answer)] { answer(false, false); });
            return;
        case PromptAnswer::Fail:
            answerLater(delay, [answer = std::move(answer)] { answer(false, true); });
            return;
    }
}

}  // namespace

Permission LocalNotificationPermission::state() {
    // An answer the disk refused goes before the file, which still holds the older answer or none.
    if (unkept_) return *unkept_ ? Permission::Granted : Permission::Denied;
    // A missing file or key gives an empty string, which matches neither word and so reads as
    // Unknown.
    const auto s = folder_.readState("permissions.json").value("notifications", std::string());
    if (s == "granted") return Permission::Granted;
    if (s == "denied") return Permission::Denied;
    return Permission::Unknown;
}

void LocalNotificationPermission::decide(bool granted) {
    // Reading the whole file first keeps its other keys when it is written back.
    auto state = folder_.readState("permissions.json");
    state["notifications"] = granted ? "granted" : "denied";
    try {
        folder_.writeState("permissions.json", state);
        // The file speaks for the player again once a write has succeeded; resetting before the
        // write would lose the fallback when it throws.
        unkept_.reset();
    } catch (const std::exception& e) {
        // A full disk, for one: the answer holds for this run, and the next start asks again.
        eng::logWarning("notification permission: the answer could not be kept: {}", e.what());
        unkept_ = granted;
    }
}

// A known answer is final here: a player who once declined gets false with no sheet, until
// permissions.json changes. It still goes through answerLater, so the callback does not run inside
// this call.
void LocalNotificationPermission::request(std::function<void(bool)> answer) {
    if (const auto known = state(); known != Permission::Unknown) {
        answerLater(0, [answer = std::move(answer), known] { answer(known == Permission::Granted); });
        return;
    }
    prompt(folder_, "notificationPermission",
           {standInText("standin_NotificationsTitle", "Notification permission"),
            standInText("standin_NotificationsText", "Allow this game to post reminder notifications?"),
            standInText("standin_Allow", "Allow"), standInText("standin_DontAllow", "Don't allow")},
           [this, answer = std::move(answer)](bool accepted, bool failed) {
               // A failure is not a decision and stores nothing, so the next request prompts
               // again. A cancel is stored as "denied", and the next request answers false at
               // once.
               if (!failed) decide(accepted);
               eng::logInfo("notification permission: {}", failed ? "failed" : accepted ? "granted" : "denied");
               answer(accepted && !failed);
           });
}

// Switched to fail, the store has no flow to give; otherwise the sheet is the flow, and any
// answer to it, or none, completes it.
void LocalReviewFlow::requestReviewFlow(std::function<void(std::string)> answer) {
    const bool fails = promptAnswer(folder_, "review") == PromptAnswer::Fail;
    answerLater(folder_.number("review", "delaySeconds"), [this, fails, answer = std::move(answer)] {
        // The "step" field tells this line from the ones launchReviewFlow writes, which carry
        // "rated" instead. A request that succeeds leaves no line.
        if (fails) folder_.appendLine("review.jsonl", {{"completed", false}, {"step", "request"}});
        answer(fails ? std::string("review flow unavailable (switched to fail)") : std::string(NoError));
    });
}

void LocalReviewFlow::launchReviewFlow(std::function<void(std::string)> answer) {
    prompt(folder_, "review",
           {standInText("standin_ReviewTitle", "Store review"),
            standInText("standin_ReviewText", "Rate this game in the store? Nothing is sent anywhere."),
            standInText("standin_Rate", "Rate"), standInText("standin_NotNow", "Not now")},
           [this, answer = std::move(answer)](bool accepted, bool failed) {
               // The caller gets NoError for both Rate and Not now, so whether the player accepted
               // is found only in "rated". A failure comes with accepted false and is logged as
               // neither completed nor rated.
               folder_.appendLine("review.jsonl", {{"completed", !failed}, {"rated", accepted}});
               answer(failed ? std::string("review flow failed (switched to fail)") : std::string(NoError));
           });
}

// Creates the account on the first sign-in and returns the same one afterwards. With an empty file
// "accounts" goes from 0 to 1, the id is "local-social-1" and the token "token-local-social-1".
// The counter is kept apart from the id, so if "userId" is removed from the file the next account
// is number 2, not 1 again.
SocialLoginResult LocalSocialLogin::signIn() {
    auto state = folder_.readState("social.json");
    if (!state.contains("userId")) {
        const int serial = state.value("accounts", 0) + 1;
        state["accounts"] = serial;
        state["userId"] = fmt::format("local-social-{}", serial);
        state["name"] = fmt::format("Local player {}", serial);
    }
    state["loggedIn"] = true;
    // Written before the result goes out, so loggedIn() is already true when the caller's callback
    // runs.
    folder_.writeState("social.json", state);
    SocialLoginResult r;
    r.outcome = SocialLoginResult::Outcome::Success;
    r.userId = state["userId"].get<std::string>();
    r.name = state["name"].get<std::string>();
    r.token = "token-" + r.userId;
    return r;
}

void LocalSocialLogin::login(std::function<void(const SocialLoginResult&)> answer) {
    ask({standInText("standin_SocialTitle", "Social network sign-in"),
         standInText("standin_SocialText", "Sign in with a local test account?"),
         standInText("standin_SignIn", "Sign in"), standInText("standin_Cancel", "Cancel")},
        "the social network is unavailable (switched to fail)", std::move(answer));
}

// Shares the switches and signIn() with login, so both ways lead to the same local account; they
// differ in the sheet's texts and the error.
void LocalSocialLogin::loginStoreAccount(std::function<void(const SocialLoginResult&)> answer) {
    ask({standInText("standin_StoreAccountTitle", "Store account sign-in"),
         standInText("standin_StoreAccountText", "Sign in with the local store's test account?"),
         standInText("standin_SignIn", "Sign in"), standInText("standin_Cancel", "Cancel")},
        "the store account is unavailable (switched to fail)", std::move(answer));
}

void LocalSocialLogin::ask(SheetRequest sheet, std::string_view failure,
                           std::function<void(const SocialLoginResult&)> answer) {
    // The failure text is copied into a string because the callback runs later, when the viewed
    // text may be gone.
    prompt(
        folder_, "socialLogin", std::move(sheet),
        [this, failure = std::string(failure), answer = std::move(answer)](bool accepted, bool failed) {
            SocialLoginResult r;
            // Tested before `accepted`, because a failure also arrives with accepted false and
            // would otherwise pass for a cancel.
            if (failed) {
                r.outcome = SocialLoginResult::Outcome::Failed;
                r.error = failure;
            } else if (!accepted) {
                r.outcome = SocialLoginResult::Outcome::Cancelled;
            } else {
                r = signIn();
            }
            answer(r);
        },
        [this](bool shown) { gameShown(shown); });
}

// Read from disk on each call, so a sign-in lasts over a restart; a missing file counts as signed
// out.
bool LocalSocialLogin::loggedIn() { return folder_.readState("social.json").value("loggedIn", false); }

// Clears only the flag. The id and name stay, which is how the next signIn() finds the same
// account.
void LocalSocialLogin::logout() {
    auto state = folder_.readState("social.json");
    state["loggedIn"] = false;
    folder_.writeState("social.json", state);
}

void LocalSocialLogin::initialize(std::function<void()> done) {
    // "init": "fail" keeps the client unready, as a network whose client cannot start.
    initialized_ = folder_.text("socialLogin", "init") != "fail";
    // Runs inside this call, and also when the client stays unready, so the caller has to look at
    // initialized() to learn the result.
    if (done) done();
}

void LocalSocialLogin::activateApp() { eng::logInfo("social network: app activated"); }

}  // namespace quorbel::qarn::platform
