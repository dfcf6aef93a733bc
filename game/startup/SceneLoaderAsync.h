#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Scene;
class UiImage;
}  // namespace engine

namespace game {

class PreLoadSystem;

// The loading screen: brings up the services the game scene needs, loads the game scene while
// the assets preload, fills its step images as it goes, and stays up until the game scene tells
// it that start-up is over. It survives the change of scene for that.
class SceneLoaderAsync : public engine::Component {
 public:
  // The step images, in order; each turns white once the progress passes its share.
  std::vector<engine::UiImage*> ImagesSteps;
  PreLoadSystem* preLoadSystem = nullptr;
  // The threshold of the last step image the progress reached.
  float TempPercentage = 0;

  void ShowProgress(float p);
  void OnInitialEnd();
  float Progress() const { return progress_; }
  // Whether the notice of an unreadable save is up, waiting for the player.
  bool IsShowingSaveNotice() const;

  // Where the step images come from: the UI images on the children of this node, in order.
  std::string stepsPath = "Steps";

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> StartSequence();
  engine::Task<void> SceneLoadSequence();
  void OnSceneLoaded(engine::Scene&) {}
  void OnSceneUnloaded(engine::Scene&) {}
  void OnActiveSceneChanged(const std::string&, engine::Scene&) {}
  // Shows the notice with the text of `textId`, its {0}, ... filled with `arguments`.
  bool ShowSaveNotice(const std::string& textId, std::vector<std::string> arguments = {});
  void Hide();

  engine::Canvas* canvas_ = nullptr;
  float progress_ = 0;
  bool started_ = false;
  engine::HandleBag sceneEvents_;
  engine::Handle noticeClick_;
};

// The loading screen's build index; the game scene's is 1.
inline constexpr int kLoadingScene = 0;
inline constexpr int kGameScene = 1;

}  // namespace game
