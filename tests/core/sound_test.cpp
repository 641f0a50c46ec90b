// The sound service in the booted game: the two switches, music per mode without restarts,
// semitone pitch per chip level, shop sounds and a sound effect's units in order.

#include "board/rules/merge_signals.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "game_fixture.hpp"
#include "map/buildings/building_view.hpp"

namespace {

using quorbel::qarn::AppInfo;
using quorbel::qarn::SoundSystem;
namespace signals = quorbel::qarn::signals;

// Each test takes the length of the played log just before its action and looks only at what was
// added after, so whatever the boot played does not count.
class SoundTest : public test::GameTest {
protected:
    SoundSystem& sound() { return *AppInfo::soundSystem(); }
    // The index must come from an earlier played().size(), and this works only while the log grows
    // at its end. If nothing was added the result is empty. Only clip names are copied, so pitches
    // have to be read from played() itself.
    std::vector<std::string> playedSince(std::size_t from) {
        std::vector<std::string> out;
        const auto& all = sound().played();
        for (std::size_t i = from; i < all.size(); ++i) out.push_back(all[i].clip);
        return out;
    }
};

TEST_F(SoundTest, TheMapAndTheBoardEachHaveTheirMusicWhichRunsOnWithoutRestarting) {
    boot();
    EXPECT_EQ(eng::preferences().getInt(quorbel::qarn::app::Prefs::MUSIC_PREFS_KEY, -1), 1);
    EXPECT_EQ(sound().backgroundClip(), "common_Meta_Music");
    EXPECT_EQ(sound().ambientClip(), "common_Ambient_Music");
    EXPECT_TRUE(sound().backgroundPlaying());
    // The log length stands in for a restart: asking for the map while it is already showing must
    // add no entry.
    const auto before = sound().played().size();
    signals::SwitchToMetaSignal::dispatch();
    EXPECT_EQ(sound().played().size(), before) << "the map's music and the sea go on";

    signals::SwitchToMergeSignal::dispatch();
    EXPECT_EQ(sound().backgroundClip(), "common_Merge_Music");
    EXPECT_FALSE(sound().ambientPlaying());

    // Off and on again is not a way back to the former state. The sea was silent on the board a
    // moment ago, yet it runs after the switch, because its loop still holds a clip.
    sound().setBgMusicOn(false);
    EXPECT_FALSE(sound().backgroundPlaying());
    sound().setBgMusicOn(true);
    EXPECT_TRUE(sound().backgroundPlaying());
    EXPECT_TRUE(sound().ambientPlaying()) << "switching music on starts both loops with the clips they hold";
}

// Level 1 plays at 1.0 and each level multiplies the pitch by 2^(1/12). Level 3 is two steps up:
// 2^(2/12) = 1.1225.
TEST_F(SoundTest, AMergeIsPitchedOneSemitonePerLevelAndEffectsFollowTheirSwitch) {
    boot();
    EXPECT_FLOAT_EQ(sound().ConvertTextIdToPitch("workplace_01"), 1.0f);
    EXPECT_NEAR(sound().ConvertTextIdToPitch("workplace_03"), 1.1225f, 1e-4);
    quorbel::qarn::db::orm::FieldCellView source, target;
    // Both cells hold the same chip, so the expected pitch is the same whichever of the two it is
    // taken from.
    source.propTypeTextID = target.propTypeTextID = "workplace_03";
    signals::MergeSignal::dispatch(source, target);
    // This has to stop the test, since back() on an empty log is undefined.
    ASSERT_FALSE(sound().played().empty());
    EXPECT_EQ(sound().played().back().clip, "common_MergeChip_Sound");
    EXPECT_NEAR(sound().played().back().pitch, 1.1225f, 1e-4);

    struct Case {
        SoundSystem::ShopSoundType type;
        std::vector<std::string> clips;
    };
    // NONE expects an empty list, so the table also covers the case that plays nothing. The start
    // index is taken anew for each row, which keeps a row from seeing the clips of the one before
    // it.
    for (const auto& c : {Case{SoundSystem::ShopSoundType::NONE, {}},
                          Case{SoundSystem::ShopSoundType::ADS, {"common_CollectChip_Sound"}},
                          Case{SoundSystem::ShopSoundType::COINS, {"common_AddingCoins_Sound"}},
                          Case{SoundSystem::ShopSoundType::GEMS, {"common_AddingGems_Sound"}},
                          Case{SoundSystem::ShopSoundType::ENERGY, {"common_CollectChip_Sound"}},
                          Case{SoundSystem::ShopSoundType::FREE, {"common_CollectChip_Sound"}},
                          Case{SoundSystem::ShopSoundType::MONEY, {"common_Click_Sound"}},
                          Case{SoundSystem::ShopSoundType::CANT_BUY, {"common_Click_Sound"}}}) {
        const auto from = sound().played().size();
        sound().PlayShopSfx(c.type);
        EXPECT_EQ(playedSince(from), c.clips) << static_cast<int>(c.type);
    }

    // The log holds what was really played, not what was asked for: with effects off, neither a
    // direct call nor one that comes through the merge signal may leave an entry.
    sound().setSFXOn(false);
    const auto from = sound().played().size();
    sound().playSfx("common_Click_Sound");
    signals::MergeSignal::dispatch(source, target);
    EXPECT_TRUE(playedSince(from).empty());
}

TEST_F(SoundTest, ALoopedUnitHoldsTheNextUntilItsTimeIsUp) {
    boot();
    const auto from = sound().played().size();
    // The number beside a clip is how long it holds back the next one. At 0.5 s the first unit's
    // 1.0 s is still running, so one clip is logged; at 0.5 + 0.7 = 1.2 s it is over and the
    // second has followed.
    sound().playUnits({{"common_Building_Sound", 1.0f}, {"common_Click_Sound", 0}}, 0);
    run(0.5);
    EXPECT_EQ(playedSince(from), std::vector<std::string>{"common_Building_Sound"});
    run(0.7);
    EXPECT_EQ(playedSince(from), (std::vector<std::string>{"common_Building_Sound", "common_Click_Sound"}));
    EXPECT_TRUE(logged("SoundEffect has played"));
}

// A scene object's sound plays when the object shows: the heart over a character in a cutscene.
TEST_F(SoundTest, ACutscenesEmojiSoundsWhenItShows) {
    boot();
    auto& cutscene = eng::templates().instantiate("cutscenes/cutscene_dialog_jetty", eng::world().root());
    auto* emoji = cutscene.findTail("TaviEmoji");
    ASSERT_NE(emoji, nullptr);
    // Taken after the cutscene is built and before the object is switched on, so a sound made
    // while building would not be mistaken for the one under test.
    const auto from = sound().played().size();
    emoji->setActive(true);
    run(0.3);
    EXPECT_EQ(playedSince(from), std::vector<std::string>{"common_Emoji_Happiness_Sound"});
}

TEST_F(SoundTest, OneTapOnABottomPanelButtonClicksOnce) {
    boot();
    for (const char* name : {"TaskButtonMeta", "PlayButton"}) {
        auto* node = eng::world().root().findTail(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->component<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        const auto from = sound().played().size();
        button->click();
        // Comparing with a list of exactly one clip fails for a silent button as well as for a
        // double click. No frame runs in between, so the sound has to be logged within click()
        // itself.
        EXPECT_EQ(playedSince(from), std::vector<std::string>{"common_Click_Sound"}) << name;
        // Gives whatever the first button opened a second to settle before the next one is looked
        // up.
        run(1);
    }
}

TEST_F(SoundTest, ATapOnABuildingThatOpensItsPopupClicks) {
    boot();
    closeOpeningScreens();
    auto* node = eng::world().root().findTail("BuildingView_well_wrecked");
    ASSERT_NE(node, nullptr);
    auto* building = node->component<quorbel::qarn::map::BuildingView>();
    ASSERT_NE(building, nullptr);
    const auto from = sound().played().size();
    // Calls the handler directly, so the test does not depend on where the building stands on the
    // screen.
    building->OnBuildingClicked();
    run(0.5);
    // Without the popup the click sound would prove nothing about a tap that opens one. The exact
    // list after it also shows that the opening adds no second sound.
    ASSERT_NE(eng::world().root().findTail("HomeInfoPopup"), nullptr);
    EXPECT_EQ(playedSince(from), std::vector<std::string>{"common_Click_Sound"});
}

}  // namespace
