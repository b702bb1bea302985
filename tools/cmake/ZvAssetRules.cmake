# Build rules that turn asset sources into the runtime asset tree. Each source becomes its own
# custom command with exact DEPENDS (source, tool, shared inputs), so Ninja redoes only what
# changed. The tools are named by ZV_TOOL_<NAME> (a target or a path) so a scratch project
# can reuse these rules with tools built elsewhere.

function(_zv_tool out name)
  string(TOUPPER ${name} upper)
  if(DEFINED ZV_TOOL_${upper})
    set(${out} ${ZV_TOOL_${upper}} PARENT_SCOPE)
  else()
    set(${out} zv_${name} PARENT_SCOPE)
  endif()
endfunction()

# Reconfigure when a JSON file that decides the list of outputs changes.
function(_zv_read_json out file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(_zv_json_keys out json)
  string(JSON count LENGTH "${json}" ${ARGN})
  set(keys "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${json}" ${ARGN} ${i})
      list(APPEND keys ${key})
    endforeach()
  endif()
  set(${out} ${keys} PARENT_SCOPE)
endfunction()

# assets/src/art/<path>.svg -> <OUTPUT_DIR>/<path>.png at 2 px per canvas unit.
function(zv_add_svg_assets out)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR;PALETTE" "" ${ARGN})
  _zv_tool(tool svg2png)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.svg)
  set(outputs "")
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${ARG_SOURCE_DIR} ${source})
    string(REGEX REPLACE "\\.svg$" ".png" relative ${relative})
    set(output ${ARG_OUTPUT_DIR}/${relative})
    add_custom_command(OUTPUT ${output}
      COMMAND ${tool} --palette ${ARG_PALETTE} --in ${source} --out ${output} --scale 2
      DEPENDS ${tool} ${source} ${ARG_PALETTE}
      COMMENT "Art ${relative}" VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# assets/data/<path>.json copied to <OUTPUT_DIR>/<path>.json.
function(zv_add_data_assets out)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.json)
  set(outputs "")
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${ARG_SOURCE_DIR} ${source})
    set(output ${ARG_OUTPUT_DIR}/${relative})
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
      COMMAND ${CMAKE_COMMAND} -E touch ${output}
      DEPENDS ${source}
      COMMENT "Data ${relative}" VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# One command per language writes <OUTPUT_DIR>/<Language>/<id>.png for every id of texts.json.
# FONTS lists the font files the templates use, so a font update redraws the pictures.
function(zv_add_text_pictures out)
  cmake_parse_arguments(ARG "" "TEXTS;STYLES;PALETTE;OUTPUT_DIR" "FONTS" ${ARGN})
  _zv_tool(tool text_pictures)
  _zv_read_json(texts ${ARG_TEXTS})
  get_filename_component(styleDir ${ARG_STYLES} DIRECTORY)
  file(GLOB templates CONFIGURE_DEPENDS ${styleDir}/*.svg)
  _zv_json_keys(languages "${texts}")
  set(outputs "")
  foreach(language ${languages})
    _zv_json_keys(ids "${texts}" ${language})
    set(pictures "")
    foreach(id ${ids})
      list(APPEND pictures ${ARG_OUTPUT_DIR}/${language}/${id}.png)
    endforeach()
    add_custom_command(OUTPUT ${pictures}
      COMMAND ${tool} --texts ${ARG_TEXTS} --styles ${ARG_STYLES} --palette ${ARG_PALETTE}
              --language ${language} --out-dir ${ARG_OUTPUT_DIR}/${language}
      DEPENDS ${tool} ${ARG_TEXTS} ${ARG_STYLES} ${ARG_PALETTE} ${templates} ${ARG_FONTS}
      COMMENT "Text pictures ${language}" VERBATIM)
    list(APPEND outputs ${pictures})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# One command per instrument writes <OUTPUT_DIR>/<Instrument>/<note>.wav.
function(zv_add_instrument_notes out)
  cmake_parse_arguments(ARG "" "CONFIG;SOUNDFONT;OUTPUT_DIR" "" ${ARGN})
  _zv_tool(tool instrument_notes)
  _zv_read_json(config ${ARG_CONFIG})
  _zv_json_keys(instruments "${config}" instruments)
  string(JSON noteCount LENGTH "${config}" notes)
  math(EXPR lastNote "${noteCount} - 1")
  set(outputs "")
  foreach(instrument ${instruments})
    set(clips "")
    foreach(i RANGE ${lastNote})
      string(JSON note GET "${config}" notes ${i})
      list(APPEND clips ${ARG_OUTPUT_DIR}/${instrument}/${note}.wav)
    endforeach()
    add_custom_command(OUTPUT ${clips}
      COMMAND ${tool} --config ${ARG_CONFIG} --instrument ${instrument} --soundfont ${ARG_SOUNDFONT}
              --out-dir ${ARG_OUTPUT_DIR}/${instrument}
      DEPENDS ${tool} ${ARG_CONFIG}
      COMMENT "Instrument notes ${instrument}" VERBATIM)
    list(APPEND outputs ${clips})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# One command per effect of every recipe file in SOURCE_DIR (*.json) writes
# <OUTPUT_DIR>/<effect>.wav. Each game keeps its recipes in a file of its own; a name two files
# share stops configuring, as both would write the same clip.
function(zv_add_sound_effects out)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;SOUNDFONT;OUTPUT_DIR" "" ${ARGN})
  _zv_tool(tool sfx)
  file(GLOB configs CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.json)
  list(SORT configs)
  set(outputs "")
  set(seen "")
  foreach(configPath ${configs})
    _zv_read_json(config ${configPath})
    _zv_json_keys(effects "${config}" effects)
    foreach(effect ${effects})
      if(effect IN_LIST seen)
        message(FATAL_ERROR "Sound effect \"${effect}\" in ${configPath} is already in another recipe file")
      endif()
      list(APPEND seen ${effect})
      set(output ${ARG_OUTPUT_DIR}/${effect}.wav)
      add_custom_command(OUTPUT ${output}
        COMMAND ${tool} --config ${configPath} --effect ${effect} --soundfont ${ARG_SOUNDFONT} --out ${output}
        DEPENDS ${tool} ${configPath}
        COMMENT "Sound effect ${effect}" VERBATIM)
      list(APPEND outputs ${output})
    endforeach()
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# Every score in SOURCE_DIR (*.json other than instruments.json) -> <OUTPUT_DIR>/<name>.wav.
function(zv_add_music out)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;SOUNDFONT;OUTPUT_DIR" "" ${ARGN})
  _zv_tool(tool music)
  file(GLOB scores CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/*.json)
  list(FILTER scores EXCLUDE REGEX "/instruments\\.json$")
  set(outputs "")
  foreach(score ${scores})
    get_filename_component(name ${score} NAME_WE)
    set(output ${ARG_OUTPUT_DIR}/${name}.wav)
    add_custom_command(OUTPUT ${output}
      COMMAND ${tool} --score ${score} --soundfont ${ARG_SOUNDFONT} --out ${output}
      DEPENDS ${tool} ${score}
      COMMENT "Music ${name}" VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# One command per language writes <OUTPUT_DIR>/<Language>/<phrase>.wav.
function(zv_add_voices out)
  cmake_parse_arguments(ARG "" "PHRASES;OUTPUT_DIR" "" ${ARGN})
  _zv_tool(tool voices)
  _zv_read_json(config ${ARG_PHRASES})
  _zv_json_keys(languages "${config}" languages)
  set(outputs "")
  foreach(language ${languages})
    _zv_json_keys(phrases "${config}" languages ${language} phrases)
    set(clips "")
    foreach(phrase ${phrases})
      list(APPEND clips ${ARG_OUTPUT_DIR}/${language}/${phrase}.wav)
    endforeach()
    add_custom_command(OUTPUT ${clips}
      COMMAND ${tool} --phrases ${ARG_PHRASES} --language ${language} --out-dir ${ARG_OUTPUT_DIR}/${language}
      DEPENDS ${tool} ${ARG_PHRASES}
      COMMENT "Voices ${language}" VERBATIM)
    list(APPEND outputs ${clips})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# The jigsaw boards from one description: per level and variant, every piece's mask and
# details picture and the grid picture in <OUTPUT_DIR>/L<level>V<variant>/, and the board data
# file DATA. One command writes them all, as every piece depends on its neighbours' edges.
function(zv_add_jigsaw_boards out)
  cmake_parse_arguments(ARG "" "DESCRIPTION;PALETTE;OUTPUT_DIR;DATA" "" ${ARGN})
  _zv_tool(tool jigsaw_boards)
  _zv_read_json(description ${ARG_DESCRIPTION})
  string(JSON levelCount LENGTH "${description}" levels)
  set(outputs ${ARG_DATA})
  math(EXPR lastLevel "${levelCount} - 1")
  foreach(level RANGE ${lastLevel})
    string(JSON grid GET "${description}" levels ${level} grid)
    string(JSON variantCount LENGTH "${description}" levels ${level} variants)
    math(EXPR lastVariant "${variantCount} - 1")
    math(EXPR lastPiece "${grid} * ${grid} - 1")
    foreach(variant RANGE ${lastVariant})
      set(folder ${ARG_OUTPUT_DIR}/L${level}V${variant})
      list(APPEND outputs ${folder}/Grid.png)
      foreach(piece RANGE ${lastPiece})
        list(APPEND outputs ${folder}/Piece${piece}Mask.png ${folder}/Piece${piece}Details.png)
      endforeach()
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${tool} --description ${ARG_DESCRIPTION} --palette ${ARG_PALETTE}
            --out-dir ${ARG_OUTPUT_DIR} --data ${ARG_DATA}
    DEPENDS ${tool} ${ARG_DESCRIPTION} ${ARG_PALETTE}
    COMMENT "Jigsaw boards" VERBATIM)
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# The drawing studio's stroke textures, all from one seeded generator:
# <OUTPUT_DIR>/{Crayon,Pencil,Brush,NeonGlow,NeonCore}.png.
function(zv_add_stroke_textures out)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "" ${ARGN})
  _zv_tool(tool stroke_textures)
  set(outputs "")
  foreach(name Crayon Pencil Brush NeonGlow NeonCore)
    list(APPEND outputs ${ARG_OUTPUT_DIR}/${name}.png)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${tool} --out-dir ${ARG_OUTPUT_DIR}
    DEPENDS ${tool}
    COMMENT "Stroke textures" VERBATIM)
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()
