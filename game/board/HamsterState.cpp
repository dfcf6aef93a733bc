/*
 * Turns a state value into the object that carries out that state, and installs it in the
 * hamster's state machine. The two factories split the values: one builds the states that need
 * only the hamster, the other those aimed at a target place, and whatever a factory doesn't handle
 * becomes the base state. The context's two setters each pair one factory with the inherited
 * machine, so the choice of overload matters as much as the value.
 */
#include "game/board/HamsterState.h"

#include "game/board/HamsterStates.h"
#include "game/core/EnumNames.h"

namespace game {
namespace {

using S = eHamsterState;

// Covers each enum value from None to TutorialEndRun. A value added to the enum needs a row here
// and a case in one of the factories; without the case it compiles but yields the base state.
constexpr NamedValue<S> kStateNames[] = {
    {S::None, "None"},
    {S::Idle, "Idle"},
    {S::Drag, "Drag"},
    {S::CheckPlace, "CheckPlace"},
    {S::CheckBox, "CheckBox"},
    {S::CheckHamster, "CheckHamster"},
    {S::MoveToPlace, "MoveToPlace"},
    {S::Merging, "Merging"},
    {S::Sell, "Sell"},
    {S::StartRun, "StartRun"},
    {S::RecoverRun, "RecoverRun"},
    {S::Running, "Running"},
    {S::RunDrag, "RunDrag"},
    {S::RunCheckPlace, "RunCheckPlace"},
    {S::RunCheckHamster, "RunCheckHamster"},
    {S::RunMoveToPlace, "RunMoveToPlace"},
    {S::RunMerging, "RunMerging"},
    {S::RunSell, "RunSell"},
    {S::EndRun, "EndRun"},
    {S::TutorialIdle, "TutorialIdle"},
    {S::TutorialDrag, "TutorialDrag"},
    {S::TutorialCheckPlace, "TutorialCheckPlace"},
    {S::TutorialCheckHamster, "TutorialCheckHamster"},
    {S::TutorialMoveToPlace, "TutorialMoveToPlace"},
    {S::TutorialMerging, "TutorialMerging"},
    {S::TutorialStartRun, "TutorialStartRun"},
    {S::TutorialRecoverRun, "TutorialRecoverRun"},
    {S::TutorialRunning, "TutorialRunning"},
    {S::TutorialRunDrag, "TutorialRunDrag"},
    {S::TutorialRunCheckPlace, "TutorialRunCheckPlace"},
    {S::TutorialRunCheckHamster, "TutorialRunCheckHamster"},
    {S::TutorialRunMoveToPlace, "TutorialRunMoveToPlace"},
    {S::TutorialRunMerging, "TutorialRunMerging"},
    {S::TutorialEndRun, "TutorialEndRun"},
};

}  // namespace

std::string_view HamsterStateName(eHamsterState state) {
  return NameIn(kStateNames, state, "(unknown)");
}

// Classes that serve several values receive `s`, or a flag, to tell which one they stand for. The
// follow-up state is passed in too, which keeps the tutorial family closed: MoveToPlace is given
// Idle, TutorialMoveToPlace is given TutorialIdle.
std::shared_ptr<aHamsterState> MakeHamsterState(Hamster& h, eHamsterState s) {
  using namespace hamster_states;
  switch (s) {
    case S::Idle:
      return std::make_shared<CommonIdle>(h, s, S::Drag);
    case S::Drag:
      return std::make_shared<CommonDrag>(h, s, S::CheckPlace, true, false);
    case S::CheckPlace:
      return std::make_shared<StateCheckPlace>(h);
    case S::MoveToPlace:
      return std::make_shared<CommonMoveToPlace>(h, s, S::Idle);
    case S::Sell:
      return std::make_shared<CommonSell>(h, s, false);
    // StartRun and RecoverRun share a class and the follow-up Running; just the last flag differs.
    case S::StartRun:
      return std::make_shared<CommonStartRun>(h, s, S::Running, false);
    case S::RecoverRun:
      return std::make_shared<CommonStartRun>(h, s, S::Running, true);
    case S::Running:
      return std::make_shared<CommonRunning>(h, false);
    case S::RunDrag:
      return std::make_shared<CommonDrag>(h, s, S::RunCheckPlace, true, true);
    case S::RunCheckPlace:
      return std::make_shared<CommonRunCheckPlace>(h, false);
    case S::RunMoveToPlace:
      return std::make_shared<CommonRunMoveToPlace>(h, false);
    case S::RunSell:
      return std::make_shared<CommonSell>(h, s, true);
    case S::EndRun:
      return std::make_shared<CommonEndRun>(h, false);
    case S::TutorialIdle:
      return std::make_shared<CommonIdle>(h, s, S::TutorialDrag);
    case S::TutorialDrag:
      return std::make_shared<CommonDrag>(h, s, S::TutorialCheckPlace, false, false);
    case S::TutorialCheckPlace:
      return std::make_shared<TutorialCheckPlace>(h);
    case S::TutorialMoveToPlace:
      return std::make_shared<CommonMoveToPlace>(h, s, S::TutorialIdle);
    case S::TutorialStartRun:
      return std::make_shared<CommonStartRun>(h, s, S::TutorialRunning, false);
    case S::TutorialRecoverRun:
      return std::make_shared<CommonStartRun>(h, s, S::TutorialRunning, true);
    case S::TutorialRunning:
      return std::make_shared<CommonRunning>(h, true);
    case S::TutorialRunDrag:
      return std::make_shared<CommonDrag>(h, s, S::TutorialRunCheckPlace, true, true);
    case S::TutorialRunCheckPlace:
      return std::make_shared<CommonRunCheckPlace>(h, true);
    case S::TutorialRunMoveToPlace:
      return std::make_shared<CommonRunMoveToPlace>(h, true);
    case S::TutorialEndRun:
      return std::make_shared<CommonEndRun>(h, true);
    // Taken by None and by the values that need a place: Merging requested without one ends here,
    // so no merge starts.
    default:
      return std::make_shared<HamsterState>(h);
  }
}

std::shared_ptr<aHamsterState> MakeHamsterState(Hamster& h, eHamsterState s, Place* place) {
  using namespace hamster_states;
  // Checked ahead of the switch, so no check or merge state is ever built around a null target.
  if (!place) return std::make_shared<HamsterState>(h);
  switch (s) {
    case S::CheckBox:
      return std::make_shared<StateCheckBox>(h, place);
    case S::CheckHamster:
      return std::make_shared<StateCheckHamster>(h, place);
    // The merge kind steers Hamster::PerformMerge: Run and TutorialRun take the dragged hamster's
    // runner off the track, while Tutorial and TutorialRun finish in TutorialIdle instead of Idle.
    case S::Merging:
      return std::make_shared<CommonMerging>(h, place, s, eMergeKind::Board);
    case S::RunCheckHamster:
      return std::make_shared<CommonRunCheckHamster>(h, place, false);
    case S::RunMerging:
      return std::make_shared<CommonMerging>(h, place, s, eMergeKind::Run);
    case S::TutorialCheckHamster:
      return std::make_shared<TutorialCheckHamster>(h, place);
    case S::TutorialMerging:
      return std::make_shared<CommonMerging>(h, place, s, eMergeKind::Tutorial);
    case S::TutorialRunCheckHamster:
      return std::make_shared<CommonRunCheckHamster>(h, place, true);
    case S::TutorialRunMerging:
      return std::make_shared<CommonMerging>(h, place, s, eMergeKind::TutorialRun);
    // Values that take no place land here even when one is given: Idle with a place produces the
    // base state, not Idle.
    default:
      return std::make_shared<HamsterState>(h);
  }
}

// ---- the context ----

HamsterStateContext::HamsterStateContext(Hamster& hamster) : hamster_(hamster) {
  // Gives the machine a state from the start, before anyone calls SetState. The qualified name is
  // needed because this class's own SetState overloads hide the inherited one.
  StateMachine::SetState(std::make_shared<hamster_states::HamsterState>(hamster));
}

void HamsterStateContext::SetState(eHamsterState s) {
  // The new state is fully constructed before the machine is handed it, so its constructor runs
  // while the previous state is still current.
  StateMachine::SetState(MakeHamsterState(hamster_, s));
}

void HamsterStateContext::SetState(eHamsterState s, Place* place) {
  StateMachine::SetState(MakeHamsterState(hamster_, s, place));
}

}  // namespace game
