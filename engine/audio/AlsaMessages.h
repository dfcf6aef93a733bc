#pragma once

namespace engine {

// ALSA writes its own diagnostics to stderr (a dozen lines when there is no sound card), which a
// player reads as a broken game. Call before SDL's audio starts: from then on ALSA says nothing,
// and a device that cannot be opened is reported once, through SDL's error text, in our log. Does
// nothing where the build has no ALSA.
void QuietAlsaMessages();

}  // namespace engine
