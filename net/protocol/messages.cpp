#include "net/protocol/messages.h"

namespace net {

const char* JoinErrorName(JoinError error) {
  switch (error) {
    case JoinError::NoSuchRoom: return "no such room";
    case JoinError::RoomFull: return "room full";
    case JoinError::RoomClosed: return "room closed";
    case JoinError::NoRandomRoom: return "no random room";
    case JoinError::NameTaken: return "room name taken";
    case JoinError::CannotRejoin: return "cannot rejoin";
    case JoinError::TooManyRooms: return "too many rooms";
    case JoinError::BadRequest: return "bad request";
    case JoinError::TooManyAttempts: return "too many attempts";
    case JoinError::Unavailable: return "directory unavailable";
  }
  return "unknown";
}

const char* RefusalName(Refusal refusal) {
  // Last has the same number as TooManyViews, so it needs no case, and giving it one would not
  // compile.
  switch (refusal) {
    case Refusal::Malformed: return "malformed message";
    case Refusal::TooLarge: return "message too large";
    case Refusal::RateLimited: return "too many messages per second";
    case Refusal::NotInRoom: return "not in a room";
    case Refusal::SpoofedSender: return "sender is not this client";
    case Refusal::NotOwner: return "not the owner";
    case Refusal::NoSuchView: return "no such view";
    case Refusal::ViewIdTaken: return "view id not free";
    case Refusal::NoSuchPlayer: return "no such player";
    case Refusal::TooManyProperties: return "too many properties";
    case Refusal::TooManyViews: return "too many views";
  }
  return "unknown";
}

}  // namespace net
