# moc, run by the build as one small step per file rather than by AUTOMOC. Measured on a cold
# build, AUTOMOC cost more than moc's output:
# - moc reads every header a file includes, and AUTOMOC hands it the compiler's own folders too:
#   each run parsed the standard library and Qt's headers, a third of a second per file. Our
#   classes need neither (their meta-objects come out the same, checked on every header), so moc
#   reads only the project's folders here: a few milliseconds per file.
# - AUTOMOC's step waits for every library the target links to be compiled, and every object of
#   the target and of the programs linking it waits for that step: the test programs could not
#   start before the whole application had been compiled once and moc had run on it.
# - Its output is compiled as one translation unit per target, alone on one core at the end.
#   Here each moc output is compiled in the batch that holds its class's source
#   (cmake/TavikUnity.cmake), which has parsed the same headers already; without batches, each
#   is a source of its own.
# A target none of whose files needs moc gets no step at all. The scripts configure before every
# build, so a Q_OBJECT added to a file is seen at the next scripts/build (or cmake -B build).

# What moc must read, as AUTOMOC looks for it: one of these macros opening a line.
set(_TAVIK_MOC_MACRO_REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([^A-Za-z0-9_]|$)")
# A source whose own classes need moc includes the output by name: #include "file.moc".
set(_TAVIK_MOC_INCLUDE_REGEX "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+\\.moc)\"")

# _tavik_file_needs_moc(OUT FILE)
function(_tavik_file_needs_moc out file)
    set(${out} FALSE PARENT_SCOPE)
    if(EXISTS "${file}")
        file(STRINGS "${file}" hits REGEX "${_TAVIK_MOC_MACRO_REGEX}" LIMIT_COUNT 1)
        if(hits)
            set(${out} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

# tavik_moc_output(OUT TARGET HEADER): where TARGET's moc output for HEADER goes (one folder per
# source folder, so that two headers of one name never meet).
function(tavik_moc_output out target header)
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_filename_component(dir "${header}" DIRECTORY)
    get_filename_component(name "${header}" NAME_WE)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
    set(${out} "${binary_dir}/${target}_moc/${rel}/moc_${name}.cpp" PARENT_SCOPE)
endfunction()

# _tavik_moc_command(TARGET INPUT OUTPUT PARAMETERS)
function(_tavik_moc_command target input output parameters)
    file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${input}")
    # The dependency file was named ".d" while moc still read the build folder: its new name drops
    # the lists of inputs that builds then remembered, which could hold the output itself.
    add_custom_command(OUTPUT "${output}"
        COMMAND Qt6::moc "@${parameters}" -o "${output}" "${input}"
                --output-dep-file --dep-file-path "${output}.deps"
        DEPENDS "${input}" "${parameters}"
        DEPFILE "${output}.deps"
        COMMENT "moc ${shown} (${target})"
        VERBATIM)
endfunction()

# tavik_moc(TARGET): replaces AUTOMOC on TARGET by one moc step per file that needs it: the
# target's headers, the headers of the same name beside its sources (AUTOMOC's pairing), and
# the sources that include their own "file.moc". The outputs of headers are listed in the
# target's TAVIK_MOC_OUTPUTS for the batches to compile.
function(tavik_moc target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    if(NOT sources)
        return()
    endif()

    set(headers)
    set(own_moc_sources)
    foreach(src IN LISTS sources)
        if(src MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${source_dir}" NORMALIZE)
        # Only the project's own files: not generated ones (resources), not the build folder's.
        string(FIND "${src}" "${PROJECT_SOURCE_DIR}/" in_project)
        string(FIND "${src}" "${PROJECT_BINARY_DIR}/" in_build)
        if(NOT in_project EQUAL 0 OR in_build EQUAL 0)
            continue()
        endif()
        if(src MATCHES "\\.(h|hpp)$")
            list(APPEND headers "${src}")
        elseif(src MATCHES "\\.(cpp|cc|cxx)$")
            string(REGEX REPLACE "\\.[^.]+$" "" stem "${src}")
            foreach(paired "${stem}.h" "${stem}.hpp")
                if(EXISTS "${paired}")
                    list(APPEND headers "${paired}")
                endif()
            endforeach()
            file(STRINGS "${src}" includes REGEX "${_TAVIK_MOC_INCLUDE_REGEX}" LIMIT_COUNT 1)
            if(includes)
                list(APPEND own_moc_sources "${src}")
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES headers)
    set(needed)
    foreach(header IN LISTS headers)
        _tavik_file_needs_moc(needs "${header}")
        if(needs)
            list(APPEND needed "${header}")
        endif()
    endforeach()
    if(NOT needed AND NOT own_moc_sources)
        return()
    endif()

    # moc's settings: the target's definitions and its include folders inside the project only,
    # not those of the build folder (which may lie inside it): there moc would find the "file.moc"
    # of a previous run, read it and list it among its own inputs, a cycle for the next build.
    set(parameters "${binary_dir}/${target}_moc/moc_parameters")
    set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    set(project_includes
        "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,INCLUDE,^${PROJECT_SOURCE_DIR}/>")
    set(includes "$<FILTER:${project_includes},EXCLUDE,^${PROJECT_BINARY_DIR}/>")
    file(GENERATE OUTPUT "${parameters}" CONTENT
        "$<$<BOOL:${defines}>:-D$<JOIN:$<REMOVE_DUPLICATES:${defines}>,\n-D>\n>$<$<BOOL:${includes}>:-I$<JOIN:$<REMOVE_DUPLICATES:${includes}>,\n-I>\n>")

    # The steps are made here, at the top of the tree, where the target's own folder no longer
    # takes new rules: a step target of the same name and "_mocs" runs them before the target
    # compiles.
    set(outputs)
    foreach(header IN LISTS needed)
        tavik_moc_output(output ${target} "${header}")
        _tavik_moc_command(${target} "${header}" "${output}" "${parameters}")
        list(APPEND outputs "${output}")
    endforeach()
    set_property(TARGET ${target} PROPERTY TAVIK_MOC_OUTPUTS "${outputs}")
    set(all_outputs ${outputs})
    # (Not "include": build folders whose moc steps once listed their own output keep that cycle
    # in ninja's log under the old names.)
    set(include_dir "${binary_dir}/${target}_moc/own")
    foreach(src IN LISTS own_moc_sources)
        file(STRINGS "${src}" includes REGEX "${_TAVIK_MOC_INCLUDE_REGEX}")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "${_TAVIK_MOC_INCLUDE_REGEX}" "\\1" name "${line}")
            _tavik_moc_command(${target} "${src}" "${include_dir}/${name}" "${parameters}")
            list(APPEND all_outputs "${include_dir}/${name}")
        endforeach()
    endforeach()
    if(own_moc_sources)
        target_include_directories(${target} PRIVATE "${include_dir}")
    endif()
    add_custom_target(${target}_mocs DEPENDS ${all_outputs})
    add_dependencies(${target} ${target}_mocs)
    # Without batches, each output is a source of its own.
    if(NOT TAVIK_UNITY_BUILD)
        target_sources(${target} PRIVATE ${outputs})
    endif()
endfunction()

# tavik_moc_in(DIR): applies tavik_moc to every library and program defined in DIR and below.
function(tavik_moc_in dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            tavik_moc(${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tavik_moc_in("${subdir}")
    endforeach()
endfunction()
