// The one place that includes the coroutine header, so toolchains that keep it
// elsewhere need a change here only.
#pragma once
#include <coroutine>
