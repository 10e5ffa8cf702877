# The typefaces the look embeds and their licence texts, which ship with the product (the credits
# and licences views show them). scripts/fonts.sh re-derives them from their packages;
# scripts/kana.sh cuts the katakana subset of the GLOSTA text effect.

juce_add_binary_data (varo_resources
    SOURCES
        "${CMAKE_SOURCE_DIR}/resources/SairaCondensedSemiBold.ttf"
        "${CMAKE_SOURCE_DIR}/resources/SairaCondensedOFL.txt"
        "${CMAKE_SOURCE_DIR}/resources/SyncopateBold.ttf"
        "${CMAKE_SOURCE_DIR}/resources/SyncopateApache2.0.txt"
        "${CMAKE_SOURCE_DIR}/resources/VaroGlostaKana.ttf"
        "${CMAKE_SOURCE_DIR}/resources/VaroGlostaKanaOFL.txt")

set_target_properties (varo_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
