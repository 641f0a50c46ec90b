#pragma once
// The cutscenes of dialogues: the template "cutscenes/cutscene_<dialogue id>" is made over the
// map when its dialogue begins and removed when it ends (at most one instance per name). A
// cutscene's steps act as its timeline switches them; whatever map change a cutscene holds is
// applied when it goes, even when the dialogue was skipped before that step.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::map {

class CutscenesSystem {
public:
    static constexpr const char* PREFIX = "cutscene_";

    /// Listens to the dialogues' requests for the system's life.
    void Init();
    bool ExistCutscene(const std::string& textId) const;
    bool IsCutsceneShow() const;
    eng::Node* shown(const std::string& textId) const;
    void TryAddedCutsceneHandler(const std::string& textId);
    void TryRemoveCutsceneHandler(const std::string& textId);

private:
    static std::string templateName(const std::string& textId) { return "cutscenes/" + std::string(PREFIX) + textId; }
    std::vector<std::pair<std::string, eng::Handle<eng::Node>>> shown_;
    std::vector<eng::Connection> listeners_;
};

}  // namespace quorbel::qarn::map
