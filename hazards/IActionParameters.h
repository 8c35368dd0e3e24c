// IActionParameters: what every action's parameter record is (DelayActionParameters and the
// rest). Records are plain authored data, embedded in their action as its "parameters" field.
#pragma once

namespace hazards {

struct IActionParameters {};

}  // namespace hazards
