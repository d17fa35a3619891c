# Bullet with its multithreaded world (BT_THREADSAFE, Bullet's own task scheduler), in place of
# Debian's libbullet, which is built without them. scripts/bullet-mt builds it once from
# Debian's source package of the installed libbullet-dev's version into a cache outside the
# repository and prints where; every configure after that only finds it there.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/bullet-mt
                OUTPUT_VARIABLE PELOTON_BULLET_MT_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE bullet_mt_result)
if(NOT bullet_mt_result EQUAL 0)
  message(FATAL_ERROR "PELOTON_BULLET_MT: scripts/bullet-mt could not build Bullet (see above)")
endif()
message(STATUS "Bullet with its task scheduler: ${PELOTON_BULLET_MT_DIR}")
set(BULLET_INCLUDE_DIRS ${PELOTON_BULLET_MT_DIR}/include/bullet)
set(BULLET_LIBRARIES "")
foreach(lib BulletDynamics BulletCollision LinearMath)
  list(APPEND BULLET_LIBRARIES ${PELOTON_BULLET_MT_DIR}/lib/lib${lib}.a)
endforeach()
list(APPEND BULLET_LIBRARIES Threads::Threads)
