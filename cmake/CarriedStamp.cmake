# Writes OUTPUT, the header naming the carried image's function after a digest of the image's
# files (FILES, in order), and MANIFEST, the list of those files with their sizes and digests that
# an installation keeps in share/quillora; each is rewritten only when its text changes.
# Usage: cmake -DOUTPUT=... -DMANIFEST=... -DFILES="a;b;..." -P CarriedStamp.cmake
set(digests "")
set(listing "")
foreach(file IN LISTS FILES)
  file(SHA256 "${file}" digest)
  file(SIZE "${file}" size)
  get_filename_component(name "${file}" NAME)
  string(APPEND digests "${digest}\n")
  string(APPEND listing "${digest} ${size} ${name}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 24 stamp)

function(write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      file(TOUCH "${path}")
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

write_if_changed("${OUTPUT}" "/* Generated at build time from the carried files: do not edit. */
#define QUILLORA_CARRIED_IMAGE quillora_carried_image_${stamp}
")
write_if_changed("${MANIFEST}" "# The data sets of libquillora-data.so (SHA-256, bytes, name), which the programs reach
# through its function quillora_carried_image_${stamp}.
${listing}")
