# cmake -DBASE=<json> -DOUT=<json> -DNAME=<name> -DPLUGIN=<deliverable> -DPARAMS=<a;b;...> -P DerivarDefinicao.cmake
#
# Writes a report definition that another report runs nested: the layout,
# queries and parameters of BASE under the name NAME, run by the deliverable
# PLUGIN, with each parameter of PARAMS that BASE lacks added as a hidden,
# empty text parameter (the caller sets it; the plug-in does not read it).
# The derived definition follows its base whenever the base changes.
cmake_minimum_required(VERSION 3.20)
file(READ ${BASE} json)
string(JSON json SET "${json}" name "\"${NAME}\"")
string(JSON json SET "${json}" plugin "\"${PLUGIN}\"")
string(JSON n LENGTH "${json}" params)
set(existentes "")
if(n GREATER 0)
  math(EXPR ultimo "${n} - 1")
  foreach(i RANGE ${ultimo})
    string(JSON nome GET "${json}" params ${i} name)
    string(TOLOWER "${nome}" nome)
    list(APPEND existentes "${nome}")
  endforeach()
endif()
foreach(p IN LISTS PARAMS)
  string(TOLOWER "${p}" chave)
  if(NOT chave IN_LIST existentes)
    string(JSON json SET "${json}" params ${n}
           "{\"name\": \"${p}\", \"type\": \"string\", \"default\": \"\", \"caption\": \"${p}\", \"control\": \"edit\", \"visible\": false}")
    math(EXPR n "${n} + 1")
    list(APPEND existentes "${chave}")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "${json}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
