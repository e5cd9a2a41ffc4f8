# Writes a gzip copy (and a brotli one when brotli is installed) beside each file to serve, which
# the server answers to a browser that accepts them. By default the page and the scripts, gathered
# again at each link; WASM_ONLY: the program's .wasm, linked again (the longest by far, made beside
# other work); FONTS_ONLY: the fonts alone, cut again; FALLBACKS_ONLY: the fallback slices and
# their list; ANIMATIONS_ONLY: the animations' frames, drawn again; PAGE_ONLY: the page alone,
# changed by itself.
if(FONTS_ONLY)
    file(GLOB files ${OUT}/fonts/*.otf ${OUT}/fonts/*.ttf ${OUT}/fonts/*.faces)
elseif(FALLBACKS_ONLY)
    file(GLOB files ${OUT}/fonts/fallback/*.otf ${OUT}/fonts/fallback/*.json)
elseif(ANIMATIONS_ONLY)
    file(GLOB files ${OUT}/animations/*.frames)
elseif(PAGE_ONLY)
    file(GLOB files ${OUT}/*.html)
elseif(WASM_ONLY)
    file(GLOB files ${OUT}/*.wasm)
else()
    file(GLOB files ${OUT}/*.html ${OUT}/*.js)
endif()
foreach(file IN LISTS files)
    execute_process(COMMAND gzip -9 -n -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} COMMAND_ERROR_IS_FATAL ANY)
        # brotli gives its copy the file's time cut to the second, which reads as older than the
        # file: a server that takes a copy only when it is not older would never send it.
        file(TOUCH ${file}.br)
    endif()
endforeach()
