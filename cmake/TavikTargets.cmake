# Helpers that turn folders into targets, so that adding a file never means editing CMake.

set(TAVIK_PCH_LOGIC
    <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QObject> <QtCore/QDateTime>
    <QtCore/QVariant> <QtCore/QPointer> <QtCore/QTimer> <QtCore/QJsonObject> <QtCore/QJsonArray>
    <QCoro/QCoroTask>
    <functional> <memory> <optional> <string> <vector> <unordered_map> <variant>)
set(TAVIK_PCH_UI ${TAVIK_PCH_LOGIC} <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QPushButton>
    <QtWidgets/QVBoxLayout>)

# tavik_glob(OUT ROOT EXT REGEX...): files ending in EXT under ROOT whose path below ROOT matches
# one of the regular expressions.
function(tavik_glob out root ext)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS "${root}/*${ext}")
    set(files)
    foreach(f IN LISTS all)
        file(RELATIVE_PATH rel "${root}" "${f}")
        foreach(rx IN LISTS ARGN)
            if(rel MATCHES "${rx}")
                list(APPEND files "${f}")
                break()
            endif()
        endforeach()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# tavik_library(NAME SOURCES <files> LINK <targets> PCH <headers> [PCH_FROM <target>])
# One layer of the application: an object library (its compile settings and dependencies keep the
# layers apart), or an interface target while its folder is still empty. Programs never link a
# layer: they link tavik_app, the one library that holds them all.
# PCH_FROM names a lower layer precompiling the same headers: this layer reuses that header rather
# than compiling it again (while that layer is still empty, it compiles its own). Macros the lower
# layer's header reads must be defined alike in both, or GCC ignores the header (-Winvalid-pch).
function(tavik_library name)
    cmake_parse_arguments(ARG "" "PCH_FROM" "SOURCES;HEADERS;LINK;PCH" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} OBJECT ${ARG_SOURCES} ${ARG_HEADERS})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        if(ARG_PCH_FROM AND TARGET ${ARG_PCH_FROM})
            get_target_property(pch_source_type ${ARG_PCH_FROM} TYPE)
        endif()
        if(ARG_PCH_FROM AND pch_source_type STREQUAL "OBJECT_LIBRARY")
            target_precompile_headers(${name} REUSE_FROM ${ARG_PCH_FROM})
        elseif(ARG_PCH)
            target_precompile_headers(${name} PRIVATE ${ARG_PCH})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()
