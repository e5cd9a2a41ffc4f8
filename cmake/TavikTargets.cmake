# Helpers that turn folders into targets, so that adding a file never means editing CMake.

set(TAVIK_PCH_LOGIC
    <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QObject> <QtCore/QDateTime>
    <QtCore/QVariant> <QtCore/QPointer> <QtCore/QTimer> <QCoro/QCoroTask>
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

# tavik_library(NAME SOURCES <files> LINK <targets> PCH <headers>)
# One layer of the application: an object library (its compile settings and dependencies keep the
# layers apart), or an interface target while its folder is still empty. Programs never link a
# layer: they link tavik_app, the one library that holds them all.
function(tavik_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS;LINK;PCH" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} OBJECT ${ARG_SOURCES} ${ARG_HEADERS})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        if(ARG_PCH)
            target_precompile_headers(${name} PRIVATE ${ARG_PCH})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()
