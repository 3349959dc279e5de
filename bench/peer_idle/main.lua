-- One still sprite, redrawn at 60 frames a second (a sleep holds the rate, as Xvfb
-- has no vblank): what a capped window costs in the peer engine.
local img, last
function love.load()
    -- a 64x64 orange square of our own: the peer's cost does not depend on the pixels
    local data = love.image.newImageData(64, 64)
    data:mapPixel(function() return 1, 0.5, 0.15, 1 end)
    img = love.graphics.newImage(data)
    last = love.timer.getTime()
end
function love.draw()
    love.graphics.clear(0.1, 0.1, 0.12, 1)
    love.graphics.draw(img, 600, 400, 0, 1, 1, 32, 32)
end
function love.run()
    love.load()
    return function()
        love.event.pump()
        for e in love.event.poll() do
            if e == "quit" then return 0 end
        end
        love.graphics.origin()
        love.draw()
        love.graphics.present()
        local now = love.timer.getTime()
        local wait = 1 / 60 - (now - last)
        if wait > 0 then love.timer.sleep(wait) end
        last = love.timer.getTime()
    end
end
