# orvalis_pch(<name> CABECALHOS <headers> LIBS <libs> [INCLUDES <libs>] [OPCOES <options>]): a set of
# headers precompiled once, for targets that compile with the same options to reuse
# (target_precompile_headers(<target> REUSE_FROM <name>)): each library or test precompiling
# its own copy of Qt's headers cost as much as compiling them. The compiler refuses a
# precompiled set whose macros the target defines differently (-Winvalid-pch, an error under
# ORVALIS_WERROR), as it refuses one made with a macro the target does not define: INCLUDES
# takes a library's headers without its macros.
function(orvalis_pch nome)
  cmake_parse_arguments(P "" "" "CABECALHOS;LIBS;INCLUDES;OPCOES" ${ARGN})
  set(fonte ${CMAKE_BINARY_DIR}/pch/${nome}.cpp)
  file(CONFIGURE OUTPUT ${fonte} CONTENT "// The precompiled headers' own translation unit.\n")
  add_library(${nome} OBJECT ${fonte})
  set_target_properties(${nome} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(${nome} PRIVATE ${P_LIBS})
  foreach(l ${P_INCLUDES})
    target_include_directories(${nome} SYSTEM PRIVATE $<TARGET_PROPERTY:${l},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_options(${nome} PRIVATE ${P_OPCOES})
  target_precompile_headers(${nome} PRIVATE ${P_CABECALHOS})
endfunction()

# orvalis_pasta([EXCLUIR file...] LIBS <core deps> UI_LIBS <window deps>), called by each
# src/<folder>/CMakeLists.txt: the folder's core library orvalis_<folder> from every .cpp/.h/.qrc
# directly in the folder (no widgets), and, when ui/ holds sources, its windows' library
# orvalis_<folder>_ui from every .cpp/.h/.qrc in ui/. The globs pick up new files without
# edits. Every library has src/ as its include folder ("store/untDM.h"). A library of this
# program that is not built (a folder without windows yet) is left out of the links.
function(orvalis_pasta)
  cmake_parse_arguments(P "" "" "EXCLUIR;LIBS;UI_LIBS" ${ARGN})
  get_filename_component(pasta ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(lista LIBS UI_LIBS)
    set(${lista})
    foreach(l ${P_${lista}})
      if(l MATCHES "^orvalis_")
        list(APPEND ${lista} "$<TARGET_NAME_IF_EXISTS:${l}>")
      else()
        list(APPEND ${lista} ${l})
      endif()
    endforeach()
  endforeach()
  file(GLOB fontes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(x ${P_EXCLUIR})
    list(FILTER fontes EXCLUDE REGEX "/${x}$")
  endforeach()
  if(fontes)
    add_library(orvalis_${pasta} STATIC ${fontes})
    target_include_directories(orvalis_${pasta} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(orvalis_${pasta} REUSE_FROM orvalis_pch_nucleo)
    target_link_libraries(orvalis_${pasta} PUBLIC ${LIBS})
    set_property(GLOBAL APPEND PROPERTY ORVALIS_NUCLEOS orvalis_${pasta})
  endif()
  file(GLOB janelas CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
  if(janelas)
    add_library(orvalis_${pasta}_ui STATIC ${janelas})
    target_include_directories(orvalis_${pasta}_ui PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(orvalis_${pasta}_ui REUSE_FROM orvalis_pch_janelas)
    target_link_libraries(orvalis_${pasta}_ui PUBLIC ${UI_LIBS})
    set_property(GLOBAL APPEND PROPERTY ORVALIS_JANELAS orvalis_${pasta}_ui)
  endif()
endfunction()

# Every library a target reaches through its links (targets only; see below for Qt's).
function(orvalis_alcance alvo saida)
  set(vistos)
  set(fila ${alvo})
  while(fila)
    list(POP_FRONT fila t)
    if(NOT TARGET ${t} OR t IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${t})
    # Qt's own modules are not followed (PrintSupport links Widgets for its dialogs; the
    # printer and PDF classes a report core draws on are not windows).
    get_target_property(importado ${t} IMPORTED)
    if(importado)
      continue()
    endif()
    get_target_property(a ${t} LINK_LIBRARIES)
    get_target_property(b ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS a b)
      if(l MATCHES "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$")
        set(l ${CMAKE_MATCH_1})
      endif()
      if(l AND NOT l MATCHES "NOTFOUND$" AND NOT l MATCHES "^\\$<")
        list(APPEND fila ${l})
      endif()
    endforeach()
  endwhile()
  set(${saida} ${vistos} PARENT_SCOPE)
endfunction()

# The layering, checked when the build is configured: no core library reaches Qt Widgets;
# store, chart, export and backup reach neither the run (measure) nor the serial layer; no
# library of another folder reaches app's (the main window and the program's shell sit above
# every other folder: the run's windows reach the main window only through an interface).
function(orvalis_verificar_camadas)
  get_property(nucleos GLOBAL PROPERTY ORVALIS_NUCLEOS)
  get_property(janelas GLOBAL PROPERTY ORVALIS_JANELAS)
  foreach(n ${nucleos} ${janelas})
    if(n MATCHES "^orvalis_app(_ui)?$")
      continue()
    endif()
    orvalis_alcance(${n} alcance)
    foreach(proibida orvalis_app_ui orvalis_app)
      if(proibida IN_LIST alcance)
        message(FATAL_ERROR "${n} reaches ${proibida}: no folder but app/ may need the main window or the program's shell")
      endif()
    endforeach()
  endforeach()
  foreach(n ${nucleos})
    orvalis_alcance(${n} alcance)
    if("Qt6::Widgets" IN_LIST alcance)
      message(FATAL_ERROR "${n} is a core library and reaches Qt6::Widgets: windows belong in ui/")
    endif()
    if(n MATCHES "^orvalis_(store|chart|export|backup)$")
      foreach(proibida orvalis_measure orvalis_link Qt6::SerialPort)
        if(proibida IN_LIST alcance)
          message(FATAL_ERROR "${n} reaches ${proibida}: it must not need the run or the serial layer")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
