#pragma once

// The animation files of the customer pages (compiled in under ":/assets/jsons/").

namespace tavik::client_web::animations {

inline constexpr char kLoading[] = ":/assets/jsons/Loading.json";
inline constexpr char kSuccessCheck[] = ":/assets/jsons/Success_Check1_(1).json";
inline constexpr char kHandWave[] = ":/assets/jsons/hand_wave.json";
inline constexpr char kMessageSent[] = ":/assets/jsons/Message_Sent_Successfully___Plane_(1).json";
inline constexpr char kCancelCross[] = ":/assets/jsons/Cross,_Close,_Cancel_Icon_Animation.json";
inline constexpr char kLock[] = ":/assets/jsons/lock_(1).json";

}  // namespace tavik::client_web::animations
