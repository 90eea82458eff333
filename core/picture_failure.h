#pragma once
// Why a picture of the user's folder could not be shown, and what the show's source does
// about it: a reason that may pass (the file or its share not there for now, a device not
// ready, another program holding the file, rights being changed, memory short) has the
// picture tried again in a later round; a file that cannot be decoded is dropped for the
// rest of the run.
#include <cstdint>
#include <exception>
#include <string>

#include "core/platform_error.h"

namespace quorvane {

enum class PictureFailure {
    PathNotFound,      // the file or a folder of its path is not there (now)
    NetworkNotFound,   // the network or the share cannot be reached
    DeviceNotReady,    // a drive without its medium, or not yet spun up
    SharingViolation,  // another program has it open (a sync client writing it)
    AccessDenied,
    OnlyOnline,        // a placeholder of a file in the cloud (core/cloud_files.h)
    OutOfMemory,
    Undecodable,       // damaged, not a picture, too large, of a kind nothing here reads
    ReadError,         // any other error of the system while reading it
};

// Tried again in a later round (true) or dropped for the run (false).
bool retried_later(PictureFailure failure);

// The failure a system error number stands for (Windows' error codes, by value).
PictureFailure failure_of_system_error(uint32_t code);

// A picture could not be read, for that reason.
class PictureUnreadable : public PlatformError {
public:
    PictureUnreadable(PictureFailure failure, const std::string& message)
        : PlatformError(message), failure_(failure) {}
    PictureFailure failure() const { return failure_; }

private:
    PictureFailure failure_;
};

// The failure a loader's exception stands for: its own reason when it gives one, memory
// for an allocation that failed, and a picture that cannot be decoded for anything else.
PictureFailure failure_of(const std::exception_ptr& error);

}  // namespace quorvane
