# Shared by scripts/test and scripts/fuzz: the checked build (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, libFuzzer) in build/sanitize.
# shellcheck shell=bash

# libjpeg-turbo from Debian's source package (which scripts/bootstrap fetches), built
# with AddressSanitizer and coverage instrumentation: the fuzzer then sees into the
# library and any stray read or write inside it is caught. Plain C, no SIMD (assembly
# cannot be instrumented). Built once.
sanitize_jpeg() {
  local prefix=build/sanitize-deps/libjpeg-turbo
  [ -f "$prefix/lib/libjpeg.a" ] && return 0
  local src
  src=$(ls -d build/deps/src/libjpeg-turbo-*/ 2>/dev/null | head -n1)
  if [ -z "$src" ]; then
    mkdir -p build/deps/src
    (cd build/deps/src && apt-get source -qq libjpeg-turbo >/dev/null)
    src=$(ls -d build/deps/src/libjpeg-turbo-*/ | head -n1)
  fi
  echo "sanitize: building libjpeg-turbo with AddressSanitizer"
  mkdir -p build/sanitize-deps
  rm -rf build/sanitize-deps/build
  cmake -S "$src" -B build/sanitize-deps/build -G Ninja -DCMAKE_C_COMPILER=clang-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DCMAKE_INSTALL_PREFIX="$PWD/$prefix" >build/sanitize-deps/jpeg.log 2>&1
  cmake --build build/sanitize-deps/build --target jpeg-static -j "$(nproc)" >>build/sanitize-deps/jpeg.log 2>&1
  # Only the library is built; it and its headers go into the prefix.
  mkdir -p "$prefix/lib" "$prefix/include"
  cp build/sanitize-deps/build/libjpeg.a "$prefix/lib/"
  cp "$src"/jpeglib.h "$src"/jmorecfg.h "$src"/jerror.h build/sanitize-deps/build/jconfig.h \
    "$prefix/include/"
  rm -rf build/sanitize-deps/build
}

# Configures and builds the checked tree: the unit tests and every fuzz target.
sanitize_build() {
  sanitize_jpeg
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$(nproc)"
}

# Runtime options: any finding is fatal and reported with a readable stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
