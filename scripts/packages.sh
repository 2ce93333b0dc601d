# Debian packages the program needs to build and run, and those the tests add.
run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
    qt6-wayland  # the platform plugin that a Wayland session needs
)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev libcgal-dev
    qt6-base-private-dev
    clang libclang-rt-dev clang-tidy
    g++-mingw-w64-x86-64-posix googletest wine64
    desktop-file-utils
    appstream
    xvfb xauth xdotool x11-utils dbus-daemon at-spi2-core python3-pyatspi openbox
    weston
    orca speech-dispatcher
    dpkg-dev file lintian
)
# what scripts/package.sh adds to make the Debian package: dpkg-shlibdeps, and
# file, with which CPack finds the binaries it hands to it
package_packages=(
    "${run_packages[@]}"
    dpkg-dev file
)
# what scripts/screenshot.sh adds to run the program on a virtual display
screenshot_packages=(
    "${run_packages[@]}"
    xvfb xauth xdotool imagemagick
)
