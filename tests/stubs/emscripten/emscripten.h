#pragma once
// The page's C functions built natively for the tests, which call them as the
// page does: nothing to keep alive for a JavaScript caller.
#define EMSCRIPTEN_KEEPALIVE
