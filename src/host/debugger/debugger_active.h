// Whether the application is a debugging build, from its start on, connected or not.
#pragma once

namespace vell {

bool IsDebuggerActive();

}  // namespace vell
