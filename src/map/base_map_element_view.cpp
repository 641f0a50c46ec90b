#include "map/base_map_element_view.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::map {

BaseMapElementView::Callback BaseMapElementView::take(Callback& slot) {
    Callback out = std::move(slot);
    slot = nullptr;
    return out;
}

void BaseMapElementView::Init(const MapElementConfig& config, const db::BaseBuilding*) {
    config_ = config;
    node().setName(std::string(className()) + "_" + config.TextId);
}

void BaseMapElementView::Show(const std::string& trigger, const std::string& sound, Callback callbackComplete) {
    isShow_ = true;
    showDone_ = std::move(callbackComplete);
    if (!restScaleKnown_) restScale_ = node().scale(), restScaleKnown_ = true;
    if (!node().activeSelf()) node().setActive(true);
    clip_.kill();
    node().setScale(restScale_);
    if (!trigger.empty() && node().activeInHierarchy()) {
        if (trigger != "show") {
            eng::logError("BaseMapElementView.Show: Not play animation. No trigger = {}", trigger);
        } else {
            PlaySound(sound);
            StartShowAnimation(trigger);
            node().setScale(restScale_ * 0.2f);
            eng::Handle<BaseMapElementView> self(this);
            clip_ = eng::tween::scale(node(), restScale_, SHOW_SECONDS)
                        .setEase(eng::Ease::OutBack)
                        .link(*this)
                        .onComplete([self] {
                            if (auto* v = self.get()) v->EndShowWithoutAnimation();
                        });
            return;
        }
    }
    EndShowWithoutAnimation();
}

void BaseMapElementView::Hide(const std::string& trigger, const std::string& sound, Callback callbackComplete) {
    isShow_ = false;
    hideDone_ = std::move(callbackComplete);
    if (!restScaleKnown_) restScale_ = node().scale(), restScaleKnown_ = true;
    if (!trigger.empty() && node().activeInHierarchy()) {
        if (trigger != "hide") {
            eng::logError("BaseMapElementView.Hide: Not play animation. No trigger = {}", trigger);
        } else {
            PlaySound(sound);
            StartHideAnimation(trigger);
            clip_.kill();
            eng::Handle<BaseMapElementView> self(this);
            clip_ = eng::tween::scale(node(), restScale_ * 0.05f, HIDE_SECONDS)
                        .setEase(eng::Ease::InBack)
                        .link(*this)
                        .onComplete([self] {
                            if (auto* v = self.get()) v->EndHideWithoutAnimation();
                        });
            return;
        }
    }
    EndHideWithoutAnimation();
}

void BaseMapElementView::onDisable() {
    // A clip never ends on an inactive object: whatever waits on it completes now.
    clip_.kill();
    if (restScaleKnown_) node().setScale(restScale_);
    if (auto done = take(showDone_)) done();
    if (auto done = take(hideDone_)) {
        if (destroyAfterHide) node().destroy();
        done();
    }
}

void BaseMapElementView::EndShowWithoutAnimation() {
    if (auto done = take(showDone_)) done();
}

void BaseMapElementView::EndHideWithoutAnimation() {
    auto done = take(hideDone_);
    if (destroyAfterHide)
        node().destroy();
    else if (node().activeSelf())
        node().setActive(false);
    if (done) done();
}

void BaseMapElementView::PlaySound(const std::string& sound) {
    if (sound.empty()) return;
    eng::logInfo("{} PlaySound sound {}", node().name(), sound);
    if (auto* s = AppInfo::soundSystem()) s->playSfx(sound);
}

}  // namespace quorbel::qarn::map
