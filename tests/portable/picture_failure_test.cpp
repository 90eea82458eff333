// What the source does with a picture that failed: the reasons that may pass are tried
// again in a later round, a file that cannot be decoded is dropped for the run; the
// system's error numbers and the loaders' exceptions are read as those reasons.
#include "core/picture_failure.h"

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include <new>
#include <stdexcept>

#include "core/jpeg_decoder.h"

namespace quorvane {
namespace {

TEST(PictureFailure, WhatIsTriedAgainAndWhatIsDropped) {
    struct Case {
        PictureFailure failure;
        bool retried;
    };
    const Case cases[] = {
        {PictureFailure::PathNotFound, true},     {PictureFailure::NetworkNotFound, true},
        {PictureFailure::DeviceNotReady, true},   {PictureFailure::SharingViolation, true},
        {PictureFailure::AccessDenied, true},     {PictureFailure::OnlyOnline, true},
        {PictureFailure::OutOfMemory, true},      {PictureFailure::Undecodable, false},
        {PictureFailure::ReadError, false},
    };
    for (const Case& c : cases) EXPECT_EQ(retried_later(c.failure), c.retried) << static_cast<int>(c.failure);
}

TEST(PictureFailure, SystemErrorsAreReadAsTheirReasons) {
    struct Case {
        uint32_t code;
        PictureFailure failure;
    };
    const Case cases[] = {
        {2, PictureFailure::PathNotFound},        // ERROR_FILE_NOT_FOUND: gone, or its drive away
        {3, PictureFailure::PathNotFound},        // ERROR_PATH_NOT_FOUND
        {15, PictureFailure::PathNotFound},       // ERROR_INVALID_DRIVE: a stick unplugged
        {53, PictureFailure::NetworkNotFound},    // ERROR_BAD_NETPATH
        {64, PictureFailure::NetworkNotFound},    // ERROR_NETNAME_DELETED: the share went mid-read
        {67, PictureFailure::NetworkNotFound},    // ERROR_BAD_NET_NAME
        {1231, PictureFailure::NetworkNotFound},  // ERROR_NETWORK_UNREACHABLE
        {21, PictureFailure::DeviceNotReady},     // ERROR_NOT_READY
        {32, PictureFailure::SharingViolation},   // ERROR_SHARING_VIOLATION: a sync client writes it
        {33, PictureFailure::SharingViolation},   // ERROR_LOCK_VIOLATION
        {5, PictureFailure::AccessDenied},        // ERROR_ACCESS_DENIED
        {14, PictureFailure::OutOfMemory},        // ERROR_OUTOFMEMORY
        {23, PictureFailure::ReadError},          // ERROR_CRC: a bad sector
        {38, PictureFailure::ReadError},          // ERROR_HANDLE_EOF
        {0xFFFFFFFF, PictureFailure::ReadError},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of_system_error(c.code), c.failure) << c.code;
}

TEST(PictureFailure, ALoadersExceptionsAreReadAsTheirReasons) {
    struct Case {
        std::exception_ptr error;
        PictureFailure failure;
    };
    const Case cases[] = {
        {std::make_exception_ptr(PictureUnreadable(PictureFailure::SharingViolation, "held")),
         PictureFailure::SharingViolation},
        {std::make_exception_ptr(PictureUnreadable(PictureFailure::Undecodable, "damaged")),
         PictureFailure::Undecodable},
        {std::make_exception_ptr(JpegError(JERR_SOF_NO_SOS)), PictureFailure::Undecodable},
        {std::make_exception_ptr(JpegError(JERR_OUT_OF_MEMORY)), PictureFailure::OutOfMemory},
        {std::make_exception_ptr(std::bad_alloc()), PictureFailure::OutOfMemory},
        {std::make_exception_ptr(PlatformError("not a picture the system can decode")),
         PictureFailure::Undecodable},
        {std::make_exception_ptr(std::runtime_error("anything")), PictureFailure::Undecodable},
        {std::make_exception_ptr(42), PictureFailure::Undecodable},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.error), c.failure);
}

}  // namespace
}  // namespace quorvane
