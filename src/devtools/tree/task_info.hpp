#pragma once
// The details under a selected task cell: what the task collects, what it pays, its
// dialogues and what it changes on the map ("+" adds, "-" removes; d the save, m the map).

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::devtools {

class TaskInfo : public eng::Component {
public:
    void Init(const db::propSO::Task& task);
    void load(const eng::Props& props) override;

    static std::string collectTargetsText(const db::propSO::Task& task);
    static std::string rewardsText(const db::propSO::Task& task);
    static std::string dialogsText(const db::propSO::Task& task);
    static std::string mapElementsText(const db::propSO::Task& task);

private:
    eng::Handle<eng::Label> collectTargets_, rewards_, dialogs_, mapElements_;
};

}  // namespace quorbel::qarn::devtools
