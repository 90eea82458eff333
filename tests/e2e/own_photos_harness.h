#pragma once
// What the own-photograph tests need: a temporary folder of pictures made on the spot
// (JPEGs encoded with the JPEG library, optionally with an EXIF orientation; PNGs written
// by hand; damaged files), the frame our own code composes for one of them, and the
// settings that choose the folder.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/colour_space.h"
#include "core/frame.h"
#include "core/photo_preparation.h"
#include "harness.h"

namespace quorvane::e2e {

// A folder under the system's temporary folder, removed with everything in it.
class PictureFolder {
public:
    explicit PictureFolder(const std::wstring& name);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::wstring& path() const { return path_; }
    // Writes a file below the folder (its subfolders are made); returns its full path.
    std::wstring write(const std::wstring& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::wstring path_;
};

// A picture of four flat quarters, red, green / blue, white, with a soft gradient over it
// so that scaling shows: which way it stands is plain to see on the screen.
Frame quarters_picture(int width, int height);
Pixel quarters_pixel(int x, int y, int width, int height);
std::vector<uint8_t> jpeg_bytes(const Frame& picture, int orientation = 0);
// The same picture at a size too large to hold in the test (a camera's 81 megapixels),
// encoded row by row; and as a CMYK JPEG (as Adobe's programs write them).
std::vector<uint8_t> large_quarters_jpeg(int width, int height);
std::vector<uint8_t> cmyk_jpeg_bytes(const Frame& picture);
// A PNG, with an iCCP chunk when a profile is given, and a gAMA chunk (the file gamma in
// hundred-thousandths) when a gamma is.
std::vector<uint8_t> png_bytes(const Frame& picture, const std::vector<uint8_t>& icc_profile = {},
                               std::optional<uint32_t> file_gamma = {});
// An uncompressed RGB TIFF, with the profile in its ICC tag when one is given.
std::vector<uint8_t> tiff_bytes(const Frame& picture, const std::vector<uint8_t>& icc_profile = {});
// A profile of Debian's colord-data ("AdobeRGB1998.icc"); empty when it is missing.
std::vector<uint8_t> colord_profile(const std::wstring& name);
// An sRGB picture written in the profile's colour space, and as a JPEG that carries the
// profile split over that many APP2 segments.
Frame in_colour_space(const Frame& srgb_picture, const std::vector<uint8_t>& profile);
std::vector<uint8_t> jpeg_bytes_with_profile(const Frame& picture, const std::vector<uint8_t>& profile,
                                             unsigned parts);

// The frame the saver composes for a picture file of the user's folder, by our own code.
// Its colours as they are in the file.
Frame compose_expected_file(const std::wstring& path, int screen_w, int screen_h, int scale = 100,
                            bool enlarge = false);
// Converted for the primary monitor's colour space, as the saver shows it; or for the
// display space given.
Frame compose_expected_in_colour(const std::wstring& path, int screen_w, int screen_h);
Frame compose_expected_for_display(const std::wstring& path, int screen_w, int screen_h, const ColourSpace& display);
Frame compose_expected(const std::wstring& path, const ShowTarget& target);

// The index of own photographs the saver keeps (%LOCALAPPDATA%\Quorvane\library.db; empty
// when the system names no such folder), and its deletion with its log.
std::wstring picture_index_file();
void delete_picture_index();

// The settings: interval, own photographs on or off, and the folder; the index another
// test left is deleted, so that each begins as a user without one.
void store_own_photo_settings(DWORD interval, DWORD ownphotos, const std::wstring& folder);

// Runs the saver full screen and follows what it shows: each time the screen becomes one
// of the frames (another than the last one seen), that frame's number. Ends once `turns`
// have come, or at the time-out; the most message boxes seen meanwhile go to `boxes`. The
// run then goes on for `linger` (what comes meanwhile is seen too) before it is ended, as a
// person ends it some time into a picture's turn (not in the instant it came).
std::vector<int> pictures_in_turn(const std::vector<Frame>& frames, size_t turns,
                                  std::chrono::seconds timeout = std::chrono::seconds(60), int* boxes = nullptr,
                                  std::chrono::milliseconds linger = std::chrono::milliseconds(0));

// How far apart two frames are where they show a picture: the mean of every channel's
// difference over the pixels that are not black in both.
double mean_difference(const Frame& a, const Frame& b);

// The quarter colours as seen on the screen in the placed picture's rectangle: "RGBW"
// for an upright picture (top-left, top-right, bottom-left, bottom-right).
std::string quarters_seen(const Frame& screen, RECT placed);

}  // namespace quorvane::e2e
