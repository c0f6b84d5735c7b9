# Install rules (GNUInstallDirs) and the Debian packages (make deb): quillora with the programs,
# and python3-quillora with the Python module (component python) when it is built.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)

set(QUILLORA_APP_ID "org.quillora.Quillora")
set(QUILLORA_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")

install(TARGETS quillora-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The carried data, private to the programs (their RUNPATH leads there).
install(TARGETS quillora-data LIBRARY DESTINATION "${QUILLORA_PRIVATE_LIBDIR}"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(QUILLORA_BUILD_GUI)
  install(TARGETS quillora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${QUILLORA_PACKAGING_DIR}/${QUILLORA_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${QUILLORA_PACKAGING_DIR}/${QUILLORA_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${QUILLORA_PACKAGING_DIR}/${QUILLORA_APP_ID}.mime.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME "${QUILLORA_APP_ID}.xml")
  install(FILES "${QUILLORA_PACKAGING_DIR}/icons/quillora.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${QUILLORA_APP_ID}.svg")
  foreach(size IN ITEMS 48 128 256)
    install(FILES "${QUILLORA_PACKAGING_DIR}/icons/quillora-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${QUILLORA_APP_ID}.png")
  endforeach()
endif()

# Man pages and the changelog compressed as Debian expects them.
find_program(QUILLORA_GZIP gzip REQUIRED)
set(QUILLORA_DOC_BUILD "${CMAKE_BINARY_DIR}/packaging")
set(QUILLORA_COMPRESSED_DOCS)
foreach(page IN ITEMS quillora-cli.1 quillora.1)
  add_custom_command(
    OUTPUT "${QUILLORA_DOC_BUILD}/${page}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILLORA_DOC_BUILD}"
    COMMAND sh -c "${QUILLORA_GZIP} -9n < \"${QUILLORA_PACKAGING_DIR}/${page}\" > \"${QUILLORA_DOC_BUILD}/${page}.gz\""
    DEPENDS "${QUILLORA_PACKAGING_DIR}/${page}"
    VERBATIM)
  list(APPEND QUILLORA_COMPRESSED_DOCS "${QUILLORA_DOC_BUILD}/${page}.gz")
endforeach()
add_custom_command(
  OUTPUT "${QUILLORA_DOC_BUILD}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILLORA_DOC_BUILD}"
  COMMAND sh -c "${QUILLORA_GZIP} -9n < \"${QUILLORA_PACKAGING_DIR}/changelog\" > \"${QUILLORA_DOC_BUILD}/changelog.gz\""
  DEPENDS "${QUILLORA_PACKAGING_DIR}/changelog"
  VERBATIM)
list(APPEND QUILLORA_COMPRESSED_DOCS "${QUILLORA_DOC_BUILD}/changelog.gz")
add_custom_target(quillora_docs ALL DEPENDS ${QUILLORA_COMPRESSED_DOCS})

install(FILES "${QUILLORA_DOC_BUILD}/quillora-cli.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
if(QUILLORA_BUILD_GUI)
  install(FILES "${QUILLORA_DOC_BUILD}/quillora.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()
install(FILES "${QUILLORA_PACKAGING_DIR}/quillora-cli.bash-completion"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME quillora-cli)
install(FILES "${QUILLORA_PACKAGING_DIR}/quillora-cli.zsh-completion"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions" RENAME _quillora-cli)
install(FILES "${QUILLORA_PACKAGING_DIR}/quillora-cli.fish-completion"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d" RENAME quillora-cli.fish)
install(FILES "${QUILLORA_PACKAGING_DIR}/copyright" "${QUILLORA_DOC_BUILD}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quillora")
# The program's shared folder: the list of the data sets the library carries. Its presence beside
# bin/ tells the programs that they are installed, so that their data folder is the user's own even
# when bin/ can be written (as root).
install(FILES "${QUILLORA_CARRIED_MANIFEST}" DESTINATION "${CMAKE_INSTALL_DATADIR}/quillora")
# The data credits (the licence is in the copyright file), and the offline help page, which the
# program also writes into its data folder, registered with doc-base.
install(FILES "${CMAKE_SOURCE_DIR}/NOTICES.md" "${CMAKE_SOURCE_DIR}/src/web/help/QuilloraHelp.html"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quillora")
install(FILES "${QUILLORA_PACKAGING_DIR}/doc-base" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc-base" RENAME quillora)
install(FILES "${QUILLORA_PACKAGING_DIR}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME quillora)

# ---------------------------------------------------------------- Debian package (cpack -G DEB)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quillora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quillora developers")
set(CPACK_PACKAGE_CONTACT "The Quillora developers <maintainers@quillora.org>")
# Each package's description holds its own summary line (CPack would put one summary before both).
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "headline and title analyser
Quillora scores headlines and titles for their pull on readers and helps
rewrite them: length, power words from an editable list, and sentiment from
a lexicon with part-of-speech tagging, each scored from 0 to 100.

This package holds the desktop program (Qt 6) with its titles table,
statistics, title editor with thesaurus and power-word list, and
quillora-cli for bulk scoring.")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME "quillora")
set(CPACK_DEBIAN_PROGRAMS_FILE_NAME "DEB-DEFAULT")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}")
# Libraries come from dpkg-shlibdeps; these are run-time data and plug-ins it cannot see.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "qt6-qpa-plugins, hyphen-en-us, ca-certificates")

if(QUILLORA_BUILD_PYTHON)
  # The module, for Debian's Python of this minor version (its ABI), with the carried data of the
  # programs' package of the same build; pandas and Dask only for the helpers that import them.
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-quillora")
  set(CPACK_DEBIAN_PYTHON_FILE_NAME "DEB-DEFAULT")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "quillora (= ${PROJECT_VERSION}), ${QUILLORA_PYTHON_DEPENDS}")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-pandas, python3-dask, python3-distributed")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "Python 3 module of the headline and title analyser
Quillora scores headlines and titles for their pull on readers: length,
power words and sentiment, each scored from 0 to 100.

This package holds the quillora module for Python 3, on the engine of
quillora-cli: analyze() gives each title's fields with the values of the
command-line tool's JSON lines; with helpers for pandas data frames and for
scoring text files on a Dask cluster.")
  set(QUILLORA_PYTHON_CONTROL "${CMAKE_BINARY_DIR}/packaging/python3-quillora")
  foreach(script IN ITEMS postinst prerm)
    configure_file("${QUILLORA_PACKAGING_DIR}/python3-quillora.${script}" "${QUILLORA_PYTHON_CONTROL}/${script}" COPYONLY)
  endforeach()
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA "${QUILLORA_PYTHON_CONTROL}/postinst;${QUILLORA_PYTHON_CONTROL}/prerm")
  install(FILES "${QUILLORA_PACKAGING_DIR}/copyright" "${QUILLORA_DOC_BUILD}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/python3-quillora" COMPONENT python EXCLUDE_FROM_ALL)
  install(FILES "${QUILLORA_PACKAGING_DIR}/python3-quillora.lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME python3-quillora COMPONENT python
          EXCLUDE_FROM_ALL)
endif()

set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/quillora/quillora")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
