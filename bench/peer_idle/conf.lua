-- The peer engine's idle anchor: the same window as the sprite workload.
function love.conf(t)
    t.window.title = "idle"
    t.window.width = 1200
    t.window.height = 800
    t.window.vsync = 0
    t.window.resizable = false
    t.modules.audio = false
    t.modules.sound = false
end
