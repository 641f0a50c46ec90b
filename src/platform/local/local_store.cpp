/*
 * Sells the products listed in the switches and keeps the receipts in store.json. A purchase looks
 * up its product, gets an answer from the switch or a sheet, and passes it to settle, which logs
 * the outcome and has a receipt issued when it was accepted. The receipt is listed by unconfirmed
 * until confirm marks it, and validate can check it before or after that. The object caches
 * nothing: each step reads the file again, changes its copy and writes the whole back.
 */
#include "platform/local/local_store.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "platform/local/answer_later.hpp"
#include "platform/local/local_prompts.hpp"
#include "platform/local/service_sheet.hpp"
#include "platform/local/stand_in_text.hpp"

namespace quorbel::qarn::platform {

namespace {

constexpr std::string_view kStateFile = "store.json";

// Hashes a fixed prefix and the data byte by byte; the 64-bit product wraps round, which is well
// defined for unsigned numbers. validate recomputes the result and compares the text, so a change
// to the prefix, the constants or the 16-digit format makes receipts already stored fail.
std::string signatureOf(const std::string& data) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : std::string("qarn-sandbox-store:") + data) {
        // Where char is signed, a byte such as 0xC3 would widen to a number with all its upper
        // bits set, and the hash would differ between platforms; the cast keeps it at 0xC3.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}

// The product's name as the store's catalogue would show it: the sandbox's own, else the offer's
// name in the game's texts, else its id.
std::string titleOf(const std::string& productId) {
    const auto& texts = eng::localisation();
    for (const std::string& key : {"standin_Product_" + productId, productId + "_name"})
        if (auto title = texts.find(key)) return *title;
    return productId;
}

}  // namespace

std::string sandboxPriceText(double price, const std::string& currency) {
    // Rounds to whole cents before splitting, because 19.99 * 100 can land just under 1999 and
    // cutting it off would print 19,98. 4.99 becomes 499, then 4 and 99; 0.05 becomes 5, and the
    // padding makes it "0,05".
    const auto cents = static_cast<long long>(std::llround(price * 100));
    return fmt::format("{},{:02} {}", cents / 100, cents % 100, currency);
}

std::optional<StoreProduct> LocalStore::product(const std::string& id) {
    // The catalogue is looked up on each call, so an edited price counts from the next one. An
    // entry whose price is not a number is treated like one that is not listed.
    const auto products = folder_.switches("store").value("products", nlohmann::json::object());
    const auto it = products.find(id);
    if (it == products.end() || !it->is_number()) return std::nullopt;
    StoreProduct p{id, it->get<double>(), folder_.text("store", "currency"), {}};
    p.priceText = sandboxPriceText(p.price, p.currency);
    return p;
}

// Products come back in the order asked for, without the unknown ones, so the list may be shorter
// than the request or empty. Prices are taken now, not when the delay is over.
void LocalStore::initialise(std::vector<std::string> productIds, std::function<void(std::vector<StoreProduct>)> ready) {
    std::vector<StoreProduct> known;
    for (const auto& id : productIds) {
        if (auto p = product(id))
            known.push_back(*p);
        else
            eng::logWarning("store: product '{}' is not in the sandbox catalogue", id);
    }
    answerLater(folder_.number("store", "delaySeconds"),
                [ready = std::move(ready), known = std::move(known)] { ready(known); });
}

StorePurchase LocalStore::issue(const std::string& productId) {
    auto state = folder_.readState(kStateFile);
    // The count lives in the file, so numbers go on after a restart; with no file the first
    // purchase is "sandbox-1".
    const int serial = state.value("serial", 0) + 1;
    state["serial"] = serial;
    StorePurchase p;
    p.productId = productId;
    p.transactionId = fmt::format("sandbox-{}", serial);
    // The token tells this purchase from any other, also from one whose number a damaged state
    // file made the sandbox hand out again.
    const std::string token = fmt::format("{:08x}{:08x}", std::random_device{}(), std::random_device{}());
    // The receipt is JSON inside a string, twice over: the receipt holds Payload as text, and
    // Payload holds the signed data as text. Keeping the data as a string preserves the exact
    // bytes that were signed, where a nested object could be written out differently and no longer
    // match.
    const std::string data =
        nlohmann::json{{"orderId", p.transactionId}, {"productId", productId}, {"purchaseToken", token}}.dump();
    const std::string payload = nlohmann::json{{"json", data}, {"signature", signatureOf(data)}}.dump();
    p.receipt = nlohmann::json{{"Store", "Sandbox"}, {"TransactionID", p.transactionId}, {"Payload", payload}}.dump();
    // The first purchase creates "receipts" by this assignment. unconfirmed, confirm and validate
    // find the entry by the transaction id used as its key.
    state["receipts"][p.transactionId] = {{"productId", productId}, {"receipt", p.receipt}, {"confirmed", false}};
    folder_.writeState(kStateFile, state);
    return p;
}

// A failure is tested first, since it also comes with accepted false. Only a success issues a
// receipt and uses up a serial number.
void LocalStore::settle(const std::string& productId, bool accepted, bool failed,
                        const std::function<void(const StoreResult&)>& answer) {
    StoreResult r;
    if (failed) {
        r.outcome = StoreResult::Outcome::Failed;
        r.error = "the sandbox store is switched to fail";
    } else if (!accepted) {
        r.outcome = StoreResult::Outcome::Cancelled;
    } else {
        r.outcome = StoreResult::Outcome::Success;
        r.purchase = issue(productId);
    }
    // Comes after issue, which supplies the transaction id; for a failed or cancelled purchase
    // that field has no id to show.
    folder_.appendLine("store.jsonl", {{"productId", productId},
                                       {"outcome", failed     ? "failed"
                                                   : accepted ? "paid"
                                                              : "cancelled"},
                                       {"transactionId", r.purchase.transactionId}});
    answer(r);
}

void LocalStore::purchase(const std::string& productId, std::function<void(const StoreResult&)> answer) {
    const auto p = product(productId);
    const double delay = folder_.number("store", "delaySeconds");
    // An unknown product is answered with an error after the usual delay, whatever the "answer"
    // switch says, with no sheet and no line in store.jsonl.
    if (!p) {
        answerLater(delay, [productId, answer = std::move(answer)] {
            StoreResult r;
            r.error = fmt::format("unknown product '{}'", productId);
            answer(r);
        });
        return;
    }
    // Holds its own copy of the product id, because the parameter is a reference and the answer
    // comes after this call has returned.
    auto settleLater = [this, productId, answer = std::move(answer)](bool accepted, bool failed) {
        settle(productId, accepted, failed, answer);
    };
    switch (promptAnswer(folder_, "store")) {
        case PromptAnswer::Ask:
            // The price on the sheet is the one found when the purchase began; the title is looked
            // up as the sheet opens.
            answerLater(delay, [p = *p, settleLater = std::move(settleLater)]() mutable {
                SheetRequest sheet{standInText("standin_StoreTitle", "Store purchase"),
                                   standInText("standin_StoreText", "Buy \"{}\" for {}?", titleOf(p.id), p.priceText),
                                   standInText("standin_Buy", "Buy"), standInText("standin_Cancel", "Cancel"),
                                   standInText("standin_Sandbox", "Sandbox: no money is charged")};
                ServiceSheet::ask(std::move(sheet),
                                  [settleLater = std::move(settleLater)](bool ok) { settleLater(ok, false); });
            });
            return;
        case PromptAnswer::Accept:
            answerLater(delay, [settleLater = std::move(settleLater)] { settleLater(true, false); });
            return;
        case PromptAnswer::Cancel:
            answerLater(delay, [settleLater = std::move(settleLater)] { settleLater(false, false); });
            return;
        case PromptAnswer::Fail:
            answerLater(delay, [settleLater = std::move(settleLater)] { settleLater(false, true); });
            return;
    }
}

std::vector<StorePurchase> LocalStore::unconfirmed() {
    const auto receipts = folder_.readState(kStateFile).value("receipts", nlohmann::json::object());
    std::vector<std::pair<int, StorePurchase>> found;
    for (const auto& [id, r] : receipts.items()) {
        // An entry without the flag counts as confirmed, so an incomplete record is not offered
        // for granting.
        if (r.value("confirmed", true)) continue;
        // Takes the number after the dash, 12 from "sandbox-12". The keys come in text order, with
        // "sandbox-10" before "sandbox-2", so the list is sorted by this number to give the order
        // of purchase.
        const int serial = std::atoi(id.substr(id.find('-') + 1).c_str());
        found.push_back({serial, {r.value("productId", std::string()), id, r.value("receipt", std::string())}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StorePurchase> out;
    out.reserve(found.size());
    for (auto& [serial, p] : found) out.push_back(std::move(p));
    return out;
}

void LocalStore::confirm(const std::string& transactionId) {
    auto state = folder_.readState(kStateFile);
    auto& receipts = state["receipts"];
    // An unknown id or a second confirm changes nothing and skips the write. When the file has no
    // receipts, the null entry made above exists in the local copy only.
    if (!receipts.contains(transactionId) || receipts[transactionId].value("confirmed", false)) return;
    // The receipt is marked rather than removed, so validate still finds it.
    receipts[transactionId]["confirmed"] = true;
    folder_.writeState(kStateFile, state);
}

// Unwraps the layers in the order opposite to issue. The signature has to match the data, and the
// order id has to be in store.json, so a receipt made with another services folder fails unless
// the same id exists here. Text that does not parse or lacks a field throws and gives false.
bool LocalStore::validate(const std::string& receipt) {
    try {
        const auto outer = nlohmann::json::parse(receipt);
        const auto payload = nlohmann::json::parse(outer.at("Payload").get<std::string>());
        const auto data = payload.at("json").get<std::string>();
        if (payload.at("signature").get<std::string>() != signatureOf(data)) return false;
        const auto order = nlohmann::json::parse(data).at("orderId").get<std::string>();
        return folder_.readState(kStateFile).value("receipts", nlohmann::json::object()).contains(order);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace quorbel::qarn::platform
