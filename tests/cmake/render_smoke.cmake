# Windowed smoke runs of the sandbox scene: the real executable renders 120
# frames and saves the last one as PNG, then a check reads the picture
# (SandboxScreenshot in engine_render_tests). Once without any X server
# (SDL's offscreen driver), and under Xvfb when it is installed.
#
# Run with -P, this file is the runner itself: it removes any old picture,
# starts the game and insists on a fresh PNG.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE "${PNG}")
  file(MAKE_DIRECTORY "${DATA}")
  separate_arguments(wrapper NATIVE_COMMAND "${WRAPPER}")
  string(REPLACE "|" ";" ENVS "${ENVS}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy "XDG_CONFIG_HOME=${DATA}/config" ${ENVS}
            ${wrapper} "${GAME}" --scene 99 --frames 120 --fixed-step 60 --data-dir "${DATA}" --screenshot "${PNG}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}")
  endif()
  if(NOT EXISTS "${PNG}")
    message(FATAL_ERROR "no screenshot was written to ${PNG}")
  endif()
  return()
endif()

function(hearth_render_smoke name wrapper envs)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/render_smoke/${name})
  add_test(NAME render_smoke_${name}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:hearthline-diner> -DPNG=${dir}/sandbox.png -DDATA=${dir}/data
            "-DWRAPPER=${wrapper}" "-DENVS=${envs}" -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(render_smoke_${name} PROPERTIES FIXTURES_SETUP render_png_${name} TIMEOUT 180)
  add_test(NAME render_smoke_${name}_picture COMMAND engine_render_tests --gtest_filter=SandboxScreenshot.*)
  set_tests_properties(render_smoke_${name}_picture PROPERTIES FIXTURES_REQUIRED render_png_${name}
    ENVIRONMENT "HEARTH_SANDBOX_PNG=${dir}/sandbox.png")
endfunction()

# Mesa's software GL leaks inside its JIT code, where no frame can be matched by a suppression.
set(smoke_env "")
if(HEARTH_SANITIZE)
  set(smoke_env "|ASAN_OPTIONS=detect_leaks=0")  # "|" separates entries on the way to -P
endif()
hearth_render_smoke(offscreen "" "SDL_VIDEODRIVER=offscreen${smoke_env}")
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  hearth_render_smoke(xvfb "${XVFB_RUN} -a -s \"-screen 0 1280x720x24\"" "SDL_VIDEODRIVER=x11${smoke_env}")
endif()

# The sandbox's controls, driven headless by a script: the stick, the camera
# button there and back, the sun slider both ways.
set(_sandbox_script ${CMAKE_CURRENT_BINARY_DIR}/render_smoke/sandbox_controls.txt)
file(WRITE ${_sandbox_script} "frames 10
joystick 1 0 0.5
joystick 0 -1 0.5
tap OverviewBtn
wait 1
tap OverviewBtn
slider SunSlider 0.1
slider SunSlider 1
wait-for Visitor
wait 3
")
add_test(NAME render_sandbox_controls
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:hearthline-diner> --headless --scene 99 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/render_smoke/controls
          --script ${_sandbox_script})
set_tests_properties(render_sandbox_controls PROPERTIES TIMEOUT 120)
