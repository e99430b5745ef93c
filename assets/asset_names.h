#pragma once
// The file names of the game's art, sounds and fonts. The build writes the default set into its assets/ folder;
// the game loads each file from the folder named by the environment variable CARROM_ASSETS_OVERRIDE when the file
// is there, else from the default folder, so an artist can replace any subset by dropping files in.
#include <array>
#include <cstddef>
#include <string_view>

namespace assets {

inline constexpr std::string_view kOverrideEnvironmentVariable = "CARROM_ASSETS_OVERRIDE";

// Fonts (DejaVu Sans).
inline constexpr std::string_view kFont = "font.ttf";
inline constexpr std::string_view kFontBold = "font_bold.ttf";

// Board, drawn at 200 pixels per board unit: the board spans 5.5 units.
inline constexpr float kPixelsPerBoardUnit = 200.0f;
inline constexpr std::string_view kBoard = "board.png";
inline constexpr std::string_view kBoardShadow = "board_shadow.png";

// One background per city, portrait 1080 x 1920, in this order.
inline constexpr std::array<std::string_view, 6> kBackgrounds = {"background_delhi.png",  "background_dubai.png",
                                                                 "background_london.png", "background_thailand.png",
                                                                 "background_sydney.png", "background_newyork.png"};

// Pieces (radius 0.2333 units) and strikers (radius 0.3425 units) at 200 pixels per unit.
inline constexpr std::string_view kPieceWhite = "piece_white.png";
inline constexpr std::string_view kPieceBlack = "piece_black.png";
inline constexpr std::string_view kPieceQueen = "piece_queen.png";
inline constexpr std::array<std::string_view, 8> kStrikers = {"striker_0.png", "striker_1.png", "striker_2.png",
                                                              "striker_3.png", "striker_4.png", "striker_5.png",
                                                              "striker_6.png", "striker_7.png"};

// Aiming and placement.
inline constexpr std::string_view kAimDot = "aim_dot.png";
inline constexpr std::string_view kPowerIndicator = "power_indicator.png";
inline constexpr std::string_view kSliderKnob = "slider_knob.png";
inline constexpr std::string_view kSliderTrack = "slider_track.png";

inline constexpr std::array<std::string_view, 8> kAvatars = {"avatar_0.png", "avatar_1.png", "avatar_2.png",
                                                             "avatar_3.png", "avatar_4.png", "avatar_5.png",
                                                             "avatar_6.png", "avatar_7.png"};

// Icons, 128 x 128; the last five are white glyphs meant to sit on buttons.
inline constexpr std::string_view kIconCoin = "icon_coin.png";
inline constexpr std::string_view kIconGem = "icon_gem.png";
inline constexpr std::string_view kIconTrophy = "icon_trophy.png";
inline constexpr std::string_view kIconStar = "icon_star.png";
inline constexpr std::string_view kIconHome = "icon_home.png";
inline constexpr std::string_view kIconShare = "icon_share.png";
inline constexpr std::string_view kIconBack = "icon_back.png";
inline constexpr std::string_view kIconSound = "icon_sound.png";
inline constexpr std::string_view kIconChat = "icon_chat.png";
// More white glyphs, for the menu's buttons.
inline constexpr std::string_view kIconSettings = "icon_settings.png";
inline constexpr std::string_view kIconStore = "icon_store.png";
inline constexpr std::string_view kIconFriends = "icon_friends.png";
inline constexpr std::string_view kIconPlay = "icon_play.png";
inline constexpr std::string_view kIconVibrate = "icon_vibrate.png";
inline constexpr std::string_view kIconClose = "icon_close.png";
inline constexpr std::string_view kIconClock = "icon_clock.png";
inline constexpr std::string_view kIconGlobe = "icon_globe.png";
inline constexpr std::string_view kIconHeart = "icon_heart.png";
inline constexpr std::string_view kIconCards = "icon_cards.png";
inline constexpr std::string_view kIconSchool = "icon_school.png";
inline constexpr std::string_view kIconComputer = "icon_computer.png";

// The web page's home-screen icons, square and drawn to the edges (a launcher crops them to its own shape).
inline constexpr std::string_view kAppIcon192 = "app_icon_192.png";
inline constexpr std::string_view kAppIcon512 = "app_icon_512.png";

// Interface pieces. white.png is a plain white square for tinted rectangles.
inline constexpr std::string_view kButtonGreen = "button_green.png";
inline constexpr std::string_view kButtonBlue = "button_blue.png";
inline constexpr std::string_view kButtonRed = "button_red.png";
inline constexpr std::string_view kButtonGrey = "button_grey.png";
inline constexpr std::string_view kButtonGold = "button_gold.png";
// A round glossy button, 160 x 160, for the menu's icon buttons.
inline constexpr std::string_view kButtonRound = "button_round.png";
// A gold ring, 200 x 200, marking the chosen entry of a row.
inline constexpr std::string_view kSelectorRing = "selector_ring.png";
// A small red badge, 200 x 80, for a marker such as "FREE".
inline constexpr std::string_view kBadge = "badge.png";
// A light card, 400 x 560, behind each entry of the menu's pagers.
inline constexpr std::string_view kCard = "card.png";
inline constexpr std::string_view kPanel = "panel.png";
inline constexpr std::string_view kToggleOn = "toggle_on.png";
inline constexpr std::string_view kToggleOff = "toggle_off.png";
inline constexpr std::string_view kLoaderRing = "loader_ring.png";
inline constexpr std::string_view kQueenSlot = "queen_slot.png";
inline constexpr std::string_view kWhite = "white.png";
// White, opaque at the top and clear at the bottom: tinted over a plain colour it draws a two-colour gradient.
inline constexpr std::string_view kGradientRamp = "gradient_ramp.png";

// Playing cards, 250 x 350: ranks 2..10, j, q, k, a (ace high) of each suit, suits in the order below.
inline constexpr std::array<std::string_view, 13> kCardRanks = {"2", "3",  "4", "5", "6", "7", "8",
                                                                "9", "10", "j", "q", "k", "a"};
inline constexpr std::array<std::string_view, 4> kCardSuits = {"spades", "hearts", "diamonds", "clubs"};
inline constexpr std::array<std::string_view, 52> kCards = {
    "card_2_spades.png",   "card_3_spades.png",   "card_4_spades.png",   "card_5_spades.png",   "card_6_spades.png",
    "card_7_spades.png",   "card_8_spades.png",   "card_9_spades.png",   "card_10_spades.png",  "card_j_spades.png",
    "card_q_spades.png",   "card_k_spades.png",   "card_a_spades.png",   "card_2_hearts.png",   "card_3_hearts.png",
    "card_4_hearts.png",   "card_5_hearts.png",   "card_6_hearts.png",   "card_7_hearts.png",   "card_8_hearts.png",
    "card_9_hearts.png",   "card_10_hearts.png",  "card_j_hearts.png",   "card_q_hearts.png",   "card_k_hearts.png",
    "card_a_hearts.png",   "card_2_diamonds.png", "card_3_diamonds.png", "card_4_diamonds.png", "card_5_diamonds.png",
    "card_6_diamonds.png", "card_7_diamonds.png", "card_8_diamonds.png", "card_9_diamonds.png", "card_10_diamonds.png",
    "card_j_diamonds.png", "card_q_diamonds.png", "card_k_diamonds.png", "card_a_diamonds.png", "card_2_clubs.png",
    "card_3_clubs.png",    "card_4_clubs.png",    "card_5_clubs.png",    "card_6_clubs.png",    "card_7_clubs.png",
    "card_8_clubs.png",    "card_9_clubs.png",    "card_10_clubs.png",   "card_j_clubs.png",    "card_q_clubs.png",
    "card_k_clubs.png",    "card_a_clubs.png"};
inline constexpr std::string_view kCardBack = "card_back.png";

// The card of rank index r (0 = "2" ... 12 = "a") and suit index s in the orders above.
constexpr std::string_view card(std::size_t rank, std::size_t suit) { return kCards[suit * kCardRanks.size() + rank]; }

// One clip per sound id, named "<id>.wav".
inline constexpr std::string_view kClickSound = "click.wav";
inline constexpr std::string_view kTickSound = "tick.wav";
inline constexpr std::string_view kWinSound = "win.wav";
inline constexpr std::string_view kGameoverSound = "gameover.wav";
inline constexpr std::string_view kPlayerTurnSound = "player_turn.wav";
inline constexpr std::string_view kPlayerJoinedSound = "player_joined.wav";
inline constexpr std::string_view kPlayerLeftSound = "player_left.wav";
inline constexpr std::string_view kChatSound = "chat.wav";
inline constexpr std::string_view kCoinCollectSound = "coin_collect.wav";
inline constexpr std::string_view kPointScoredSound = "point_scored.wav";
inline constexpr std::string_view kFoulSound = "foul.wav";
inline constexpr std::string_view kStrikerDragSound = "striker_drag.wav";
inline constexpr std::string_view kGemAquiredSound = "gem_aquired.wav";
inline constexpr std::string_view kPlaceCardSound = "place_card.wav";
inline constexpr std::string_view kHitSound = "hit.wav";
inline constexpr std::string_view kAddCardsSound = "add_cards.wav";
inline constexpr std::string_view kLostSound = "lost.wav";
inline constexpr std::array<std::string_view, 17> kSounds = {
    kClickSound,      kTickSound,      kWinSound,         kGameoverSound,    kPlayerTurnSound, kPlayerJoinedSound,
    kPlayerLeftSound, kChatSound,      kCoinCollectSound, kPointScoredSound, kFoulSound,       kStrikerDragSound,
    kGemAquiredSound, kPlaceCardSound, kHitSound,         kAddCardsSound,    kLostSound};

// The board's own clips.
inline constexpr std::string_view kShotSound = "shot.wav";
inline constexpr std::string_view kPieceHitSound = "piece_hit.wav";
inline constexpr std::string_view kRimHitSound = "rim_hit.wav";
inline constexpr std::string_view kPocketDropSound = "pocket_drop.wav";
inline constexpr std::string_view kSliderSlideSound = "slider_slide.wav";

}  // namespace assets
