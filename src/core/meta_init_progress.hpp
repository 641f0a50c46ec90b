#pragma once
// Whether the meta layer is initialising: true from the start of a run (and during each
// re-initialisation) until the map has been built and the layer marked itself complete. The meta
// system keeps it and answers `mg::MetaSystem::IsInitProgress` from it; it lives in core, one per
// engine context, so that the loading screen below the meta layer can wait for it.

namespace quorbel::qarn::app {

struct MetaInitProgress {
    bool inProgress = true;
};

/// This context's state; a new context starts initialising.
MetaInitProgress& metaInitProgress();

}  // namespace quorbel::qarn::app
