# What `cmake --graphviz` draws (scripts/render-layers.sh): the program's
# own targets and the libraries they link, without tests, benchmarks, fuzz
# targets and the test framework.
set(GRAPHVIZ_GRAPH_NAME "Dormivo")
set(GRAPHVIZ_IGNORE_TARGETS "test;gtest;gmock;benchmark;bench;fuzz;latency;end_session;private_dbus;Qt6::Test")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
