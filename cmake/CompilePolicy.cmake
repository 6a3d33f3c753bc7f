# One place for how every target of the project is compiled.
option(VX_WERROR "Treat compiler warnings as errors" OFF)
option(VX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VX_FUZZ "Build the fuzz targets (clang only); instruments every target for libFuzzer" OFF)
option(VX_PCH "Precompile the Qt headers of the window library and the window tests" ON)

add_library(vx_policy INTERFACE)
target_compile_features(vx_policy INTERFACE cxx_std_20)
target_compile_definitions(vx_policy INTERFACE
    QT_NO_KEYWORDS
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060000)
target_compile_options(vx_policy INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wimplicit-fallthrough)
if(VX_WERROR)
    target_compile_options(vx_policy INTERFACE -Werror)
endif()
if(VX_SANITIZE)
    target_compile_options(vx_policy INTERFACE -fsanitize=address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(vx_policy INTERFACE -fsanitize=address,undefined)
endif()
if(VX_FUZZ)
    target_compile_options(vx_policy INTERFACE -fsanitize=fuzzer-no-link,address,undefined
        -fno-omit-frame-pointer)
    target_link_options(vx_policy INTERFACE -fsanitize=address,undefined)
endif()
# Debian's hardening in every build that is not instrumented (the sanitizer and fuzz builds
# bring their own checks): the stack protector, fortified string and memory functions, and
# relocations resolved at start and then made read-only (relro with -z now). Level 3 also
# checks copies whose size is known only at run time, which is most of ours. Fortifying needs
# the optimiser, so a Debug build goes without it.
if(NOT VX_SANITIZE AND NOT VX_FUZZ)
    target_compile_options(vx_policy INTERFACE -fstack-protector-strong -Wformat
        -Werror=format-security
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
    target_link_options(vx_policy INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()

# Precompiles `headers` for `target`. With GCC the sources name the compiled header in their
# preprocessed text (-fpch-preprocess), so that ccache can hash it and hit.
function(vx_precompile target)
    if(VX_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN})
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
    endif()
endfunction()
# Lets `target` use the compiled header of `provider`, made with the same flags.
function(vx_reuse_precompiled target provider)
    if(VX_PCH)
        target_precompile_headers(${target} REUSE_FROM ${provider})
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
    endif()
endfunction()
