#include "engine/audio/AlsaMessages.h"

#ifdef HL_HAVE_ALSA
// error.h uses va_list without including its header.
#include <cstdarg>

#include <alsa/error.h>
#endif

namespace engine {

#ifdef HL_HAVE_ALSA
namespace {
// SDL loads the same libasound.so.2 this links, so the handler covers its calls too.
void Ignore(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietAlsaMessages() {
  snd_lib_error_set_handler(&Ignore);
}
#else
void QuietAlsaMessages() {}
#endif

}  // namespace engine
