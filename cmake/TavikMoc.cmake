# moc only where a target needs it. CMAKE_AUTOMOC turns it on for every target, and each one then
# pays for a moc scan, its compiler's macro dump and a mocs_compilation.cpp compiled with the
# target's precompiled header, even when there is nothing to moc: most test programs, the
# benchmarks and the demo back-end. A target whose sources and their same-named headers declare
# no Q_OBJECT, Q_GADGET or Q_NAMESPACE and include no .moc file builds without it.
# The scripts configure before every build, so adding Q_OBJECT to such a target's file turns moc
# back on at the next scripts/build (or cmake -B build).

set(_TAVIK_MOC_NEEDED_REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include[ \t]*[\"<][^\">]*\\.moc[\">]")

# _tavik_file_needs_moc(OUT FILE): whether FILE declares something moc must read.
function(_tavik_file_needs_moc out file)
    set(${out} FALSE PARENT_SCOPE)
    if(EXISTS "${file}")
        file(STRINGS "${file}" hits REGEX "${_TAVIK_MOC_NEEDED_REGEX}" LIMIT_COUNT 1)
        if(hits)
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

# tavik_moc_where_needed(TARGET): turns AUTOMOC off for TARGET when none of its sources, nor the
# headers AUTOMOC would pair with them (same name, same folder), needs moc; a target made only of
# other targets' objects (tavik_app) has nothing to scan.
function(tavik_moc_where_needed target)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(NOT automoc)
        return()
    endif()
    if(NOT sources)
        set(sources "")
    endif()
    foreach(src IN LISTS sources)
        if(src MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${source_dir}" NORMALIZE)
        set(candidates "${src}")
        if(src MATCHES "\\.(cpp|cc|cxx)$")
            string(REGEX REPLACE "\\.[^.]+$" "" stem "${src}")
            list(APPEND candidates "${stem}.h" "${stem}.hpp" "${stem}_p.h")
        endif()
        foreach(file IN LISTS candidates)
            _tavik_file_needs_moc(needed "${file}")
            if(needed)
                return()
            endif()
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# tavik_moc_where_needed_in(DIR): applies tavik_moc_where_needed to every library and program
# defined in DIR and below.
function(tavik_moc_where_needed_in dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            tavik_moc_where_needed(${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tavik_moc_where_needed_in("${subdir}")
    endforeach()
endfunction()
