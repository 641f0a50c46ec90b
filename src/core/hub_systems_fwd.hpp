#pragma once
// The systems the configuration hub holds, declared for the headers that only point at them.

namespace quorbel::qarn::mergeSystem {
class MergeSystem;
}
namespace quorbel::qarn::mg {
class MetaSystem;
}
namespace quorbel::qarn::tutorial {
class TutorialSystem;
}
namespace quorbel::qarn::map {
class BuildingsSystem;
}
namespace quorbel::qarn::shop {
class ShopSystem;
}
