#pragma once
// Files that are only placeholders on this device: their data lives in the cloud (OneDrive's
// "online-only" files, other sync clients' and storage tiers' likewise), and opening one
// downloads it. The show never opens them, so that a night of the saver downloads nothing;
// the settings dialog counts them. What marks them is an attribute of the file in the
// folder's listing, by the values Windows gives them.
#include <cstdint>

namespace quorvane {

inline constexpr uint32_t kAttributeOffline = 0x00001000;            // FILE_ATTRIBUTE_OFFLINE
inline constexpr uint32_t kAttributeRecallOnOpen = 0x00040000;       // FILE_ATTRIBUTE_RECALL_ON_OPEN
inline constexpr uint32_t kAttributeRecallOnDataAccess = 0x00400000; // FILE_ATTRIBUTE_RECALL_ON_DATA_ACCESS

// Whether a file with these attributes is only online: reading it would fetch it.
constexpr bool only_online(uint32_t attributes) {
    return (attributes & (kAttributeOffline | kAttributeRecallOnOpen | kAttributeRecallOnDataAccess)) != 0;
}

}  // namespace quorvane
