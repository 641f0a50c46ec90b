// Speeches written as "who speaks, on which side" get both portraits: the speaker active on its
// side, the other side showing whoever last stood there (or stands there next), listening.

#include <gtest/gtest.h>

#include "meta/dialogs/dialogs_system.hpp"

namespace {

namespace mg = quorbel::qarn::mg;

mg::Speech said(std::string who, bool right, std::string mood = "happy") {
    mg::Speech s;
    s.character = std::move(who);
    s.right = right;
    s.mood = std::move(mood);
    return s;
}

std::string sides(const mg::Speech& s) {
    const auto one = [](const mg::SpeechIconData& d) {
        return (d.CharacterTextId.empty() ? std::string("-") : d.CharacterTextId + "_" + d.IconTextId) +
               (d.IsActive ? "*" : "");
    };
    return one(s.IconLeft) + " " + one(s.IconRight);
}

TEST(DialogPortraits, TheListenerIsWhoeverStandsOnTheOtherSideBeforeOrElseNext) {
    mg::Dialog d;
    d.speeches = {said("mira", false, "surprised"),
                  said("tavi", true, "worried"),
                  said("tavi", true),
                  said("crumb", false),
                  said("", false),
                  said("bo", true)};
    mg::DialogsSystem::FillPortraits(d);
    const std::vector<std::string> expected = {
        "mira_surprised* tavi_worried",  // Tavi has not spoken yet, but he stands there next
        "mira_surprised tavi_worried*",
        "mira_surprised tavi_happy*",
        "crumb_happy* tavi_happy",
        "-* tavi_happy",          // a narrator's line: no picture on the speaking side
        "crumb_happy bo_happy*",  // the narrator does not take the left side from Crumb
    };
    ASSERT_EQ(d.speeches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sides(d.speeches[i]), expected[i]) << "speech " << i;
}

TEST(DialogPortraits, AuthoredPortraitsAreKeptAndAOneSidedDialogueLeavesTheOtherSideEmpty) {
    mg::Dialog d;
    d.speeches = {said("tavi", true), said("tavi", true)};
    d.speeches[1].IconLeft = {false, "sefa", "worried"};
    d.speeches[1].IconRight = {true, "tavi", "happy"};
    mg::DialogsSystem::FillPortraits(d);
    EXPECT_EQ(sides(d.speeches[0]), "- tavi_happy*");
    EXPECT_EQ(sides(d.speeches[1]), "sefa_worried tavi_happy*");
}

}  // namespace
