#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace engine {

Texture::Texture(SDL_Texture* raw, int width, int height) : raw_(raw), w_(width), h_(height) {
  static std::atomic<std::uint64_t> made{0};
  serial_ = ++made;
}

Texture::~Texture() {
  if (!book_) return;  // not ours to free, or freed with the renderer already
  book_->Forget(*this);
  if (raw_) SDL_DestroyTexture(raw_);
}

std::shared_ptr<Texture> TextureBook::Adopt(SDL_Texture* raw, int width, int height) {
  auto texture = std::make_shared<Texture>(raw, width, height);
  texture->book_ = this;
  texture->slot_ = live_.size();
  live_.push_back(texture.get());
  return texture;
}

void TextureBook::Forget(Texture& texture) {
  // The last one takes its slot: text pictures come and go by the thousand.
  Texture* last = live_.back();
  live_[texture.slot_] = last;
  last->slot_ = texture.slot_;
  live_.pop_back();
  texture.book_ = nullptr;
}

void TextureBook::FreeAll() {
  for (Texture* t : live_) {
    if (t->raw_) SDL_DestroyTexture(t->raw_);
    t->raw_ = nullptr;
    t->book_ = nullptr;
  }
  live_.clear();
}

}  // namespace engine
