# The web program, tavik-guest: the guests' pages for the browser, built for WebAssembly from the
# same sources as the desktop program. Configured from the top-level CMakeLists.txt with the web
# toolchain's qt-cmake (scripts/build-web), which stops there before the desktop's targets.
#
# Its sources are what its entry files reach through their includes (cmake/web_sources.py), each
# piece that differs in a browser taken from its *_web.cpp beside the interface; the served files
# are gathered in the build folder's "web" folder.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

include(${PROJECT_SOURCE_DIR}/cmake/TavikMoc.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/TavikUnity.cmake)

set(S ${PROJECT_SOURCE_DIR}/src)
set(tavik_web_seeds app/routes/guest_routes.cpp app/main_web.cpp
    # Defined apart from the header that declares it, router/app_router.h.
    app/routes/app_router_provider_web.cpp
    modules/websockets/browser_web_socket_channel_web.cpp modules/svg/kit_svg_engine_web.cpp
    modules/svg/kit_svg_image_plugin_web.cpp modules/network/qt_http_engine.cpp
    # Defined apart from the header that declares it (crash_event.h).
    platform/crash/crash_stack_trace.cpp)
execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/web_sources.py ${S} ${tavik_web_seeds}
    OUTPUT_VARIABLE tavik_web_relative RESULT_VARIABLE tavik_web_status)
if(NOT tavik_web_status EQUAL 0)
    message(FATAL_ERROR "cmake/web_sources.py failed")
endif()
# Any source added, removed or changed in its includes may change the list: the build configures
# again when a file of src/ changes (scripts/build-web configures before each build anyway).
file(GLOB_RECURSE tavik_web_watched CONFIGURE_DEPENDS ${S}/*.h ${S}/*.cpp)
set(tavik_web_sources)
foreach(rel IN LISTS tavik_web_relative)
    list(APPEND tavik_web_sources ${S}/${rel})
endforeach()

# nlohmann's headers from Debian's package, without the rest of the host's include folder (whose C
# library headers are not emscripten's); QCoro's headers stand alone in theirs.
set(tavik_web_includes ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${tavik_web_includes})
file(CREATE_LINK /usr/include/nlohmann ${tavik_web_includes}/nlohmann SYMBOLIC)

find_program(TAVIK_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${TAVIK_DEBIAN_PYTHON} -c "import fontTools" RESULT_VARIABLE tavik_fonttools_status
    OUTPUT_QUIET ERROR_QUIET)
if(NOT tavik_fonttools_status EQUAL 0)
    message(FATAL_ERROR "The web program's fonts need Debian's python3-fonttools (scripts/install-deps)")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/web-font-sources.txt CONTENT "${tavik_web_sources}")
# The faces the program draws with, cut to the Latin letters and signs its pages show and a guest
# types (web/cut_shipped_fonts.py): cut again when they, the texts or the script change. They are
# served beside the languages' fonts rather than held in the program: the page fetches them, all in
# one file, beside the program (web/shipped_faces.js).
set(tavik_shipped_fonts ${PROJECT_BINARY_DIR}/shipped-fonts)
file(GLOB tavik_shipped_inputs ${PROJECT_SOURCE_DIR}/resources/fonts/*.otf ${PROJECT_SOURCE_DIR}/resources/fonts/*.ttf
    ${PROJECT_SOURCE_DIR}/resources/l10n/*.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tavik_shipped_inputs}
    ${PROJECT_SOURCE_DIR}/web/cut_shipped_fonts.py ${PROJECT_SOURCE_DIR}/web/subset_fonts.py
    ${PROJECT_SOURCE_DIR}/demo/data/menu_translations.json)
execute_process(COMMAND ${TAVIK_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/web/cut_shipped_fonts.py
    ${PROJECT_SOURCE_DIR}/resources/l10n ${PROJECT_BINARY_DIR}/web-font-sources.txt
    ${PROJECT_SOURCE_DIR}/resources/fonts ${tavik_shipped_fonts} ${PROJECT_SOURCE_DIR}/demo/data/menu_translations.json
    RESULT_VARIABLE tavik_cut_status)
if(NOT tavik_cut_status EQUAL 0)
    message(FATAL_ERROR "web/cut_shipped_fonts.py failed")
endif()

# The resources the guests' pages read (the help pages, the legal texts of the staff's
# onboarding are not among them).
set(tavik_web_resources ${PROJECT_SOURCE_DIR}/resources/kit/kit.qrc
    ${PROJECT_SOURCE_DIR}/resources/l10n/l10n-core.qrc ${PROJECT_SOURCE_DIR}/resources/animations/animations.qrc)

qt_add_executable(tavik-guest ${tavik_web_sources} ${tavik_web_resources})
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set_target_properties(tavik-guest PROPERTIES CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()
# The resources are stored as they are: the program's file is served compressed as a whole, which
# packs the texts of the nine languages tighter than each file packed on its own (and the start
# unpacks none of them).
set_target_properties(tavik-guest PROPERTIES AUTOMOC ON AUTORCC ON AUTORCC_OPTIONS --no-compress)
target_include_directories(tavik-guest PRIVATE ${S})
target_include_directories(tavik-guest SYSTEM PRIVATE ${PROJECT_SOURCE_DIR}/web/include /usr/include/qcoro6
    /usr/include/qcoro6/qcoro ${tavik_web_includes})
# __cpp_lib_coroutine: the standard coroutine types are there (web/include/coroutine).
target_compile_definitions(tavik-guest PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_BYTEARRAY
    __cpp_lib_coroutine=201902L)
# Gui's private part for its window-system interface: a touch the browser takes for its zoom is
# cancelled for the program there (app/guest_web_root_web.cpp).
target_link_libraries(tavik-guest PRIVATE Qt6::Core Qt6::Gui Qt6::GuiPrivate Qt6::Widgets Qt6::Network)

# Failures travel as exceptions: WebAssembly's own, which the browser unwinds itself. emscripten's
# JavaScript-based ones route every call that may throw past a destructor through a JavaScript
# function and back: a tenth more code, and a first start a tenth to a fifth slower. Qt's
# platform target turns the JavaScript kind's catching off for programs built without
# exceptions; that setting does not apply here.
# Optimised for size (-Os), measured against the other ways on the guests' start (the .wasm as
# served, brotli; the welcome with the processor slowed 4x): -Oz for the program's code and link
# saves 15 kB (half a per cent) and starts a twentieth slower; link-time optimisation of the
# program's own code saves 5 kB for a link twice as long; Qt compiled for it as well (its toolchain
# with CMAKE_INTERPROCEDURAL_OPTIMIZATION) makes the program 41 kB larger, and wasm-ld 14 then
# finds six of Qt's functions under two signatures, whose calls trap: the program does not start.
target_compile_options(tavik-guest PRIVATE -fwasm-exceptions -Os -Wall -Wextra -Wno-missing-field-initializers)
foreach(qt_target Qt6::Platform Qt6::Core)
    if(TARGET ${qt_target})
        get_target_property(options ${qt_target} INTERFACE_LINK_OPTIONS)
        if(options)
            list(FILTER options EXCLUDE REGEX "DISABLE_EXCEPTION_CATCHING")
            set_target_properties(${qt_target} PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
        endif()
    endif()
endforeach()
# emscripten's own defaults otherwise, measured as above: its small allocator (MALLOC=emmalloc)
# saves 3 kB for an allocator slower at Qt's many small allocations, and a script for browsers
# alone (ENVIRONMENT=web) saves under 1 kB; neither is taken.
target_link_options(tavik-guest PRIVATE -fwasm-exceptions -Os
    "SHELL:-s ASSERTIONS=0" -lwebsocket.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/shipped_faces.js")
set_property(TARGET tavik-guest APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shipped_faces.js)
# For scripts/wasm-breakdown, beside the program and never served: the final functions' names.
target_link_options(tavik-guest PRIVATE --emit-symbol-map)

tavik_moc(tavik-guest)
if(TAVIK_UNITY_BUILD)
    tavik_unity_batches(tavik-guest)
endif()

# The files to serve, alone in one folder, each with its compressed copies beside it.
set(tavik_web_out ${PROJECT_BINARY_DIR}/web)

# The fonts fetched for the languages the shipped faces do not draw, cut to the characters of the
# texts from Debian's Noto faces by Debian's fontTools (python3-fonttools).
find_program(TAVIK_BROTLI brotli)
# The program's own faces, one by one and together (web/cut_shipped_fonts.py).
file(GLOB tavik_shipped_faces ${tavik_shipped_fonts}/*.otf ${tavik_shipped_fonts}/Inter.faces)
file(GLOB tavik_l10n_texts ${PROJECT_SOURCE_DIR}/resources/l10n/*.json)
add_custom_command(OUTPUT ${tavik_web_out}/fonts/fonts.json
    COMMAND ${TAVIK_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${PROJECT_SOURCE_DIR}/resources/l10n
        ${PROJECT_BINARY_DIR}/web-font-sources.txt ${tavik_shipped_fonts} ${tavik_web_out}/fonts
        ${PROJECT_SOURCE_DIR}/demo/data/menu_translations.json
    # The program's own faces beside them.
    COMMAND ${CMAKE_COMMAND} -E copy ${tavik_shipped_faces} ${tavik_web_out}/fonts
    # Their compressed copies with them: the program's own are made only when it is linked.
    COMMAND ${CMAKE_COMMAND} -DOUT=${tavik_web_out} -DBROTLI=${TAVIK_BROTLI} -DFONTS_ONLY=ON
        -P ${PROJECT_SOURCE_DIR}/web/compress.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${tavik_l10n_texts} ${tavik_web_sources}
        ${tavik_shipped_faces} ${PROJECT_SOURCE_DIR}/demo/data/menu_translations.json
    COMMENT "Cutting the languages' fonts for the web program")
# The faces for what a guest may type beyond the texts (a name in another script), sliced by block
# from the whole of Inter and Noto Sans CJK: cut once, whatever the texts, and fetched only for a
# character met that no other face draws. scripts/build-web slices them with their compressed
# copies into TAVIK_WEB_FALLBACKS while the toolchain builds; they are copied from there with
# their times, so that each compressed copy stays as new as its file.
set(TAVIK_WEB_FALLBACKS "" CACHE PATH "The fallback faces sliced by scripts/build-web")
if(NOT EXISTS "${TAVIK_WEB_FALLBACKS}/fonts/fallback/fallbacks.json")
    message(FATAL_ERROR "The web program's fallback faces are sliced by scripts/build-web "
        "(-DTAVIK_WEB_FALLBACKS=..., as it passes it)")
endif()
add_custom_command(OUTPUT ${tavik_web_out}/fonts/fallback/fallbacks.json
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tavik_web_out}/fonts/fallback
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tavik_web_out}/fonts
    COMMAND cp -pR ${TAVIK_WEB_FALLBACKS}/fonts/fallback ${tavik_web_out}/fonts/fallback
    DEPENDS ${TAVIK_WEB_FALLBACKS}/fonts/fallback/fallbacks.json
    COMMENT "Gathering the fallback faces for the web program" VERBATIM)
add_custom_target(tavik-web-fonts DEPENDS ${tavik_web_out}/fonts/fonts.json
    ${tavik_web_out}/fonts/fallback/fallbacks.json)
# The animations: rlottie does not run in the browser, so each one's frames are drawn beforehand
# with the desktop's engine by its build's host tool (tavik-lottie-frames, which scripts/build-web
# builds first), into files the pages fetch as they first play them (shared/utils/lottie_engine_web.cpp).
# 320 pixels on the longer side: twice the largest box the guests' pages play one in.
set(TAVIK_LOTTIE_FRAMES "" CACHE FILEPATH "The desktop build's tavik-lottie-frames")
if(NOT EXISTS "${TAVIK_LOTTIE_FRAMES}")
    message(FATAL_ERROR "The web program's animations need the desktop build's tavik-lottie-frames "
        "(-DTAVIK_LOTTIE_FRAMES=..., as scripts/build-web passes it)")
endif()
file(GLOB tavik_web_animations ${PROJECT_SOURCE_DIR}/resources/animations/*.json)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/animation-frames.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${tavik_web_out}/animations
    COMMAND ${TAVIK_LOTTIE_FRAMES} 320 ${tavik_web_out}/animations ${tavik_web_animations}
    # Their compressed copies beside them, as the program's: the welcome's animation is among the
    # first files a guest fetches.
    COMMAND ${CMAKE_COMMAND} -DOUT=${tavik_web_out} -DBROTLI=${TAVIK_BROTLI} -DANIMATIONS_ONLY=ON
        -P ${PROJECT_SOURCE_DIR}/web/compress.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/animation-frames.stamp
    DEPENDS ${TAVIK_LOTTIE_FRAMES} ${tavik_web_animations}
    COMMENT "Drawing the animations' frames for the web program" VERBATIM)
add_custom_target(tavik-web-animations DEPENDS ${PROJECT_BINARY_DIR}/animation-frames.stamp)
# The page, as soon as it changes: the program's own files are gathered only when it is linked.
add_custom_command(OUTPUT ${tavik_web_out}/tavik-guest.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tavik_web_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/tavik-guest.html ${tavik_web_out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${tavik_web_out} -DBROTLI=${TAVIK_BROTLI} -DPAGE_ONLY=ON
        -P ${PROJECT_SOURCE_DIR}/web/compress.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/web/tavik-guest.html ${PROJECT_SOURCE_DIR}/web/compress.cmake
    COMMENT "Gathering the web program's page")
add_custom_target(tavik-web-page DEPENDS ${tavik_web_out}/tavik-guest.html)
# The fonts and the page are made before the program is linked (its files are gathered with them),
# but its sources do not wait for them: a target's dependency would hold every compilation back
# until they are cut, a core idle meanwhile.
set_property(TARGET tavik-guest APPEND PROPERTY LINK_DEPENDS ${tavik_web_out}/fonts/fonts.json
    ${tavik_web_out}/fonts/fallback/fallbacks.json ${tavik_web_out}/tavik-guest.html)
add_custom_command(TARGET tavik-guest POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tavik_web_out}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:tavik-guest>/tavik-guest.js
        $<TARGET_FILE_DIR:tavik-guest>/tavik-guest.wasm $<TARGET_FILE_DIR:tavik-guest>/qtloader.js
        ${PROJECT_SOURCE_DIR}/web/tavik-guest.html ${tavik_web_out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${tavik_web_out} -DBROTLI=${TAVIK_BROTLI}
        -P ${PROJECT_SOURCE_DIR}/web/compress.cmake
    COMMENT "Gathering the web program's files in ${tavik_web_out}")
# The .wasm's brotli copy takes half a minute of a single core, after the link (whose optimiser
# keeps every core busy): the animations' frames are drawn beside it, once the program is linked.
# Until its copies are made again, the .wasm is newer than they are, and served as it is.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/program-compressed.stamp
    COMMAND ${CMAKE_COMMAND} -DOUT=${tavik_web_out} -DBROTLI=${TAVIK_BROTLI} -DWASM_ONLY=ON
        -P ${PROJECT_SOURCE_DIR}/web/compress.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/program-compressed.stamp
    DEPENDS tavik-guest ${PROJECT_SOURCE_DIR}/web/compress.cmake
    COMMENT "Compressing the web program's .wasm" VERBATIM)
add_custom_target(tavik-web-compressed DEPENDS ${PROJECT_BINARY_DIR}/program-compressed.stamp)
add_dependencies(tavik-web-animations tavik-guest)
# All the files to serve (scripts/build-web builds this target). A target of its own, with nothing
# to do but wait: the compression and the animations, each another target's, run side by side.
add_custom_target(tavik-web-files)
add_dependencies(tavik-web-files tavik-web-compressed tavik-web-animations)
