#pragma once
// The online match's own HUD elements, beside the shared MatchHud: the searching panel, the colour banner, the
// waiting message, the chat, the give-up dialog's texts, the winner-coins text and the coin reward panel. The
// scene builds them and fills this record; any element may be missing (nullptr) and is then skipped.
#include <string>

namespace engine {
class Animator;
class Component;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace game {

struct OnlineHud {
  engine::Object* searchingPanel = nullptr;
  engine::Text* searchingText = nullptr;
  engine::Text* playerPuckMessage = nullptr;  // the colour banner, trigger "show"
  engine::Animator* playerPuckAnimator = nullptr;
  engine::Text* dealMessage = nullptr;  // the waiting message, bool "show"
  engine::Animator* dealAnimator = nullptr;
  engine::Object* gemLeft = nullptr;  // where a side's gem shows when it covers the queen
  engine::Object* gemRight = nullptr;
  engine::Object* chatButton = nullptr;
  engine::Object* chatMessagePanel = nullptr;
  engine::InputField* messageBox = nullptr;
  engine::Object* sendMessageButton = nullptr;
  engine::Text* leftChatText = nullptr;  // trigger "chat"
  engine::Animator* chatAnimatorLeft = nullptr;
  engine::Text* rightChatText = nullptr;
  engine::Animator* chatAnimatorRight = nullptr;
  engine::Text* quitMessage = nullptr;
  engine::Text* quitSubMessage = nullptr;
  engine::Text* quitButton = nullptr;
  engine::Text* winnercoins = nullptr;
  engine::Object* doubleCoins = nullptr;
  engine::Object* adRewardedPanel = nullptr;
  engine::Text* rewardMessage = nullptr;
  engine::Object* shareRoomIdPanel = nullptr;
  engine::Text* matchcode = nullptr;
  engine::Object* playOffline = nullptr;
  engine::Component* playerSearchingAnim = nullptr;  // runs while searching; disabled to stop it
  engine::Object* roomJoinFailedPanel = nullptr;
  engine::Text* roomJoinFailedText = nullptr;  // why the room could not be joined
  engine::Object* disconnectedPanel = nullptr;
  engine::Text* disconnectedText = nullptr;  // connection lost, or never made
  engine::Text* errorText = nullptr;         // the service's name of the cause
  engine::Object* disconnectedPlayOffline = nullptr;  // offered only before the match begins
  engine::Object* disconnect = nullptr;  // the opponent-left notice
};

}  // namespace game
