# Writes the page with the sizes of the game's files in it, so that its progress bar knows
# how much a first visit downloads even when the server compresses them (and so tells no
# length the page can use): the page's `{/* file sizes */}` becomes
# {"spellward.wasm": N, "spellward.data": N, "spellward.js": N}.
#   cmake -DPAGE=index.html -DSITE=DIR -DOUT=DIR/index.html -P page-sizes.cmake
file(READ ${PAGE} page)
set(sizes)
foreach(name spellward.wasm spellward.data spellward.js)
  file(SIZE ${SITE}/${name} size)
  list(APPEND sizes "\"${name}\": ${size}")
endforeach()
list(JOIN sizes ", " sizes)
string(FIND "${page}" "{/* file sizes */}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no {/* file sizes */} for the files' sizes")
endif()
string(REPLACE "{/* file sizes */}" "{${sizes}}" page "${page}")
file(WRITE ${OUT} "${page}")
