/*
 * Sorts whatever went wrong while loading a picture into one PictureFailure, and says whether that
 * kind is worth another try. failure_of starts from a caught exception and failure_of_system_error
 * from a Windows error number; the result of either can go to retried_later. No state is kept, and
 * input that matches no listed case still gets an answer: Undecodable for an exception, ReadError
 * for a number.
 */
#include "core/picture_failure.h"

#include <new>

#include "core/jpeg_decoder.h"

namespace quorvane {

// The switch has no default, so a compiler that checks enum switches can point out a reason added
// without a decision here.
bool retried_later(PictureFailure failure) {
    switch (failure) {
        case PictureFailure::PathNotFound:
        case PictureFailure::NetworkNotFound:
        case PictureFailure::DeviceNotReady:
        case PictureFailure::SharingViolation:
        case PictureFailure::AccessDenied:
        case PictureFailure::OnlyOnline:
        case PictureFailure::OutOfMemory:
            return true;
        case PictureFailure::Undecodable:
        case PictureFailure::ReadError:
            return false;
    }
    // Reached only by a value that is none of the enumerators; it counts as not worth retrying.
    return false;
}

PictureFailure failure_of_system_error(uint32_t code) {
    switch (code) {
        case 2:     // ERROR_FILE_NOT_FOUND
        case 3:     // ERROR_PATH_NOT_FOUND
        case 15:    // ERROR_INVALID_DRIVE
        case 161:   // ERROR_BAD_PATHNAME
            return PictureFailure::PathNotFound;
        case 51:    // ERROR_REM_NOT_LIST
        case 53:    // ERROR_BAD_NETPATH
        case 54:    // ERROR_NETWORK_BUSY
        case 55:    // ERROR_DEV_NOT_EXIST
        case 58:    // ERROR_BAD_NET_RESP
        case 59:    // ERROR_UNEXP_NET_ERR
        case 64:    // ERROR_NETNAME_DELETED
        case 67:    // ERROR_BAD_NET_NAME
        case 121:   // ERROR_SEM_TIMEOUT
        case 1203:  // ERROR_NO_NET_OR_BAD_PATH
        case 1222:  // ERROR_NO_NETWORK
        case 1231:  // ERROR_NETWORK_UNREACHABLE
        case 1232:  // ERROR_HOST_UNREACHABLE
        case 1236:  // ERROR_CONNECTION_ABORTED
            return PictureFailure::NetworkNotFound;
        case 21:    // ERROR_NOT_READY
        case 1110:  // ERROR_MEDIA_CHANGED
        case 1112:  // ERROR_NO_MEDIA_IN_DRIVE
            return PictureFailure::DeviceNotReady;
        case 32:    // ERROR_SHARING_VIOLATION
        case 33:    // ERROR_LOCK_VIOLATION
            return PictureFailure::SharingViolation;
        case 5:     // ERROR_ACCESS_DENIED
        case 65:    // ERROR_NETWORK_ACCESS_DENIED
            return PictureFailure::AccessDenied;
        case 8:     // ERROR_NOT_ENOUGH_MEMORY
        case 14:    // ERROR_OUTOFMEMORY
        case 1450:  // ERROR_NO_SYSTEM_RESOURCES
            return PictureFailure::OutOfMemory;
        default:
            // An unlisted number, 0 included, ends as ReadError, which retried_later turns down:
            // an error that may pass needs a case of its own above.
            return PictureFailure::ReadError;
    }
}

// The error must hold an exception, because rethrowing a null pointer is undefined behaviour.
PictureFailure failure_of(const std::exception_ptr& error) {
    try {
        // Throwing it again is what lets the handlers below pick by type; they are tried in order,
        // so the catch-all has to stay last.
        std::rethrow_exception(error);
    } catch (const PictureUnreadable& unreadable) {
        return unreadable.failure();
    } catch (const JpegError& jpeg) {
        // The decoder's "out of memory" is an allocation that failed, or the library's
        // ceiling: either costs little to try again.
        return jpeg.code() == JpegError::kOutOfMemory ? PictureFailure::OutOfMemory
                                                      : PictureFailure::Undecodable;
    } catch (const std::bad_alloc&) {
        return PictureFailure::OutOfMemory;
    } catch (...) {
        // A plain PlatformError has no handler of its own and lands here too, so its picture is
        // not retried.
        return PictureFailure::Undecodable;
    }
}

}  // namespace quorvane
