#pragma once
// The board view on the real rules and a real save: the board root template of the content,
// shown as the mode selector shows it (hidden first boot, then live), driven by pointer events
// at screen positions the way a player's finger is.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "board/rules/merge_system.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/info_block.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "board_fixture.hpp"
#include "core/app_conf.hpp"
#include "core/ui/interaction.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/screen.hpp"
#include "game/game.hpp"

namespace test {

class BoardViewTest : public BoardRulesTest {
protected:
    using Kind = eng::PointerEvent::Kind;

    void SetUp() override {
        BoardRulesTest::SetUp();
        eng::useHeadlessRenderer({540, 960});
        eng::screen().setSize({540, 960});
        quorbel::qarn::app::Game::registerComponents();
        eng::templates().setContentRoot(QARN_CONTENT_DIR);
        eng::assets().setContentRoot(QARN_CONTENT_DIR);
        conf = std::make_unique<quorbel::qarn::AppConf>();
        conf->content = store.get();
        conf->mergeSystem = rules.get();
        conf->timeSystem = &timeSystem;
        conf->enable();
        field().mergeSystem = rules.get();
        root().createChild("Gate").addComponent<quorbel::qarn::Interaction>();
        boardRoot = &eng::templates().instantiate("board/board_root", root());
        steps(4);  // the hidden first boot ends by switching the root off
        boardRoot->setActive(true);
        steps(3);
        board = boardRoot->componentInChildren<quorbel::qarn::MergeFieldMB>(true);
        ASSERT_TRUE(board && board->isEnabled());
    }

    void TearDown() override {
        if (boardRoot) boardRoot->destroy();
        steps(1);
        conf->disable();
        BoardRulesTest::TearDown();
    }

public:
    /// Lends the test's save to the application while it lives, for code that reads the game's
    /// own save (the advert switch and boosts); the test keeps owning it.
    struct LentSave {
        std::unique_ptr<quorbel::qarn::db::GameState>& slot;
        LentSave(std::unique_ptr<quorbel::qarn::db::GameState>& s, quorbel::qarn::db::GameState* save) : slot(s) {
            slot.reset(save);
        }
        ~LentSave() { (void)slot.release(); }
        LentSave(const LentSave&) = delete;
        LentSave& operator=(const LentSave&) = delete;
    };
    LentSave lendSave() { return LentSave(conf->gs, gs.get()); }

    /// Frames with input, as the game runs them.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            eng::input().frame();
            frames(1);
        }
    }
    /// Shows what the save holds now (chips put straight into the save announce nothing).
    /// How many particle systems under the scene are playing now.
    long liveParticleSystems() {
        std::vector<eng::ParticleSystem*> systems;
        root().componentsInChildren(systems, true);
        return std::count_if(systems.begin(), systems.end(), [](const eng::ParticleSystem* s) { return s->alive(); });
    }
    void rerender() {
        settle();
        rules->renderAllChips();
        steps(2);
    }
    /// A chip of `type` under the lock `lockType` at the cell, drawn as the board shows it.
    quorbel::qarn::ChipOnFieldPresenter* chipUnderLock(const std::string& type, const std::string& lockType, int col,
                                                       int row) {
        put(type, col, row);
        lock(lockType, col, row);
        rules->renderAllLocks();
        rerender();
        return presenterAt(col, row);
    }
    /// Frames until the clock stands `ms` milliseconds into a whole second; fails the test when a
    /// second of frames does not get there.
    void stepToMillisecond(int ms) {
        const auto into = [] {
            const auto since = eng::clock().now().time_since_epoch();
            return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
        };
        const auto near = [&] { return into() >= ms && into() < ms + 17; };  // within one frame
        for (int i = 0; i < 61 && !near(); ++i) steps(1);
        ASSERT_TRUE(near()) << "the clock stands " << into() << " ms into its second, not " << ms;
    }
    /// A cell's centre in script pixels (top left, y down).
    glm::vec2 at(int col, int row) const {
        const auto p = board->cellScreenPosition({col, row, 0});
        return {p.x, 960 - p.y};
    }
    void pointer(Kind kind, glm::vec2 where, int finger = 0) { eng::input().handle({kind, finger, where}); }
    /// Presses at `from` and moves slowly (no flick) to `to`, without releasing.
    void dragTo(glm::vec2 from, glm::vec2 to) {
        pointer(Kind::Down, from);
        steps(1);
        for (int i = 1; i <= 24; ++i) {
            pointer(Kind::Move, from + (to - from) * (float(i) / 24));
            steps(1);
        }
    }
    void release(glm::vec2 where) {
        pointer(Kind::Up, where);
        steps(1);
    }
    void tapAt(glm::vec2 where) {
        pointer(Kind::Down, where);
        steps(2);
        release(where);
    }
    quorbel::qarn::ChipOnFieldPresenter* presenterAt(int col, int row) {
        auto* pool = quorbel::qarn::MergeObjectPooling::I();
        return pool ? pool->GetReceivedObject({col, row, 0}) : nullptr;
    }
    /// The chip at the cell stands at rest in its cell's centre.
    void expectAtRest(int col, int row) {
        auto* p = presenterAt(col, row);
        ASSERT_TRUE(p) << col << "," << row;
        EXPECT_FALSE(p->isFlying);
        EXPECT_TRUE(p->node().activeInHierarchy());
        const auto d = p->node().worldPosition() - board->cellCentreWorld({col, row, 0});
        EXPECT_LT(glm::length(d), 0.01f) << col << "," << row;
    }

    std::unique_ptr<quorbel::qarn::AppConf> conf;
    eng::Node* boardRoot = nullptr;
    quorbel::qarn::MergeFieldMB* board = nullptr;
};

}  // namespace test
