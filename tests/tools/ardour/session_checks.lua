-- Run by ardour-lua on Ardour's Dummy backend: puts Wisp Arp on a MIDI track,
-- drives it as Ardour's own controls do and prints what Ardour shows, one fact
-- a line, for ArdourSessionTest to check.
-- Arguments: the session folder (not there yet, but for "show"), a scene and
-- its option.

local folder, scene, option = arg[1], arg[2], arg[3]

local kPrograms = 16
local kSelector, kSteps, kSeq, kTie, kVel = 0, 11, 12, 44, 76
local kPlayProgram = 5

local function stepValue(step, steps) return step / (steps - 1) end

-- Every program gets contents of its own. kPlayProgram plays rows 0, 2, 1, 2
-- without ties (C, G, E, G over a held C major chord).
local kPlayRows = { 1, 4, 2, 4 }

local function programValue(p, j)
	if p == kPlayProgram then
		if j == kSteps then return stepValue(#kPlayRows - 1, 32) end
		if j >= kSeq and j < kSeq + #kPlayRows then return stepValue(kPlayRows[j - kSeq + 1], 256) end
		if j >= kTie and j < kVel then return 0 end
	end
	if j == kSteps then return stepValue((p * 5 + 2) % 32, 32) end
	if j < kTie then return stepValue(((p + 1) * (j - kSeq + 3) * 37) % 256, 256) end
	if j < kVel then return stepValue(((p + 5) * (j - kTie + 1) * 11) % 256, 256) end
	return stepValue((p * 13 + (j - kVel) * 5) % 127, 127)
end

local function fact(...)
	local words = {}
	for _, word in ipairs({ ... }) do words[#words + 1] = tostring(word) end
	print(table.concat(words, " "))
end

local function waitBlocks(n)
	assert(ARDOUR.LuaAPI.wait_for_process_callback(n, 5000), "the engine does not process")
end

local function processorNamed(track, name)
	local i = 0
	while true do
		local proc = track:nth_plugin(i)
		if proc:isnil() then return nil end
		if proc:display_name() == name then return proc end
		i = i + 1
	end
end

-- Ardour's handles on the plug-in: its controls (what the generic editor and
-- the session file show) and the host's program change (a built-in preset).
local function wispArp(proc)
	local insert = proc:to_insert()
	local plugin = insert:plugin(0)
	local arp = { count = plugin:parameter_count() }
	function arp.control(j)
		return insert:to_automatable():automation_control(
			Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, j), false)
	end
	function arp.set(j, value) assert(ARDOUR.LuaAPI.set_processor_param(proc, j, value)) end
	function arp.changeProgram(p)
		local preset = plugin:preset_by_uri(string.format("VST:%s:%04d", plugin:unique_id(), p))
		assert(preset and preset.valid, "no program " .. p)
		assert(plugin:load_preset(preset), "program " .. p .. " not loaded")
	end
	return arp
end

local function midiTrack()
	-- Strict I/O stays off: with it, Ardour 7.3 now and then registers the
	-- track's outputs twice when an instrument goes in, and aborts.
	local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
		ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), false, ARDOUR.PluginInfo(), nil, nil, 1, "Arp",
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
	return tracks:front()
end

local function newSession()
	assert(create_session(folder, "arp", 48000), "no session")
	local track = midiTrack()
	local proc = ARDOUR.LuaAPI.new_plugin(Session, "Wisp Arp", ARDOUR.PluginType.LXVST, "")
	assert(not proc:isnil(), "Wisp Arp is not found")
	assert(track:add_processor_by_index(proc, 0, nil, true) == 0)
	return track, wispArp(proc)
end

local function preparePrograms(arp)
	for p = 0, kPrograms - 1 do
		arp.changeProgram(p)
		for j = kSteps, arp.count - 1 do arp.set(j, programValue(p, j)) end
	end
end

local function printShown(arp)
	fact("selector", arp.control(kSelector):get_value())
	for j = kSteps, arp.count - 1 do fact("shown", j, arp.control(j):get_value()) end
end

local function printPrograms(tag, arp)
	for p = 0, kPrograms - 1 do
		arp.changeProgram(p)
		for j = kSteps, arp.count - 1 do fact(tag, p, j, arp.control(j):get_value()) end
	end
end

local function printNotes(tag, log)
	local words = log:to_insert():plugin(0):to_luaproc():shmem():to_int(0):array()
	local notes = {}
	for k = 1, math.min(words[1], 16) do notes[#notes + 1] = words[2 + k] end
	fact(tag, words[1], words[2], table.concat(notes, ","))
end

local function save()
	assert(Session:save_state("", false, false, false, false, false) == 0, "not saved")
end

-- A switch from program 2 to 9, by the host's program change or by the
-- "pat.sel" control, then the session saved.
local function switchScene()
	local _, arp = newSession()
	preparePrograms(arp)
	printPrograms("prepared", arp)
	arp.changeProgram(2)
	if option == "selector" then
		arp.set(kSelector, stepValue(9, kPrograms))
		waitBlocks(4)
	else
		arp.changeProgram(9)
	end
	printShown(arp)
	save()
end

-- Every control in Touch or Latch with an empty list; program changes with
-- the transport stopped (0 to 3) and rolling (3 to 7). Ardour then plays the
-- empty lists back as the controls' defaults, so only the lists are looked at.
local function automationScene()
	local _, arp = newSession()
	preparePrograms(arp)
	printPrograms("prepared", arp)
	arp.changeProgram(0)
	for j = 0, arp.count - 1 do
		local control = arp.control(j)
		control:set_automation_state(ARDOUR.AutoState[option])
		control:alist():clear_list()
	end
	arp.changeProgram(3)
	waitBlocks(4)
	Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
	waitBlocks(16)
	fact("rolling", Session:transport_rolling())
	arp.changeProgram(7)
	waitBlocks(16)
	Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
	waitBlocks(8)
	fact("rolling", Session:transport_rolling())
	for j = 0, arp.count - 1 do fact("points", j, arp.control(j):alist():size()) end
end

-- A held chord played through kPlayProgram, the session saved, closed and
-- opened again, played again, and every program read back.
local function reopenScene()
	do
		local track, arp = newSession()
		preparePrograms(arp)
		printPrograms("prepared", arp)
		arp.changeProgram(kPlayProgram)
		-- The log goes in first, so that it hears the first key press.
		local log = ARDOUR.LuaAPI.new_luaproc(Session, "Wisp Test Note Log")
		local chord = ARDOUR.LuaAPI.new_luaproc(Session, "Wisp Test Chord")
		assert(not chord:isnil() and not log:isnil(), "the test's Lua processors are not found")
		assert(track:add_processor_by_index(log, 1, nil, true) == 0)
		assert(track:add_processor_by_index(chord, 0, nil, true) == 0)
		for i, name in ipairs({ "Wisp Test Chord", "Wisp Arp", "Wisp Test Note Log" }) do
			assert(track:nth_plugin(i - 1):display_name() == name, "processor " .. i .. " is not " .. name)
		end
		waitBlocks(64)
		printNotes("played", log)
		save()
	end
	collectgarbage()
	close_session()

	assert(load_session(folder, "arp"), "the session does not open again")
	local track = Session:route_by_name("Arp")
	assert(not track:isnil(), "no track on reopening")
	local arp = wispArp(processorNamed(track, "Wisp Arp"))
	printShown(arp)
	waitBlocks(64)
	printNotes("replayed", processorNamed(track, "Wisp Test Note Log"))
	printPrograms("reopened", arp)
end

-- The saved session opened again: what its controls show, then every
-- program.
local function showScene()
	assert(load_session(folder, "arp"), "the session does not open")
	local arp = wispArp(processorNamed(Session:route_by_name("Arp"), "Wisp Arp"))
	printShown(arp)
	printPrograms("reopened", arp)
end

local scenes = { switch = switchScene, automation = automationScene, reopen = reopenScene, show = showScene }
assert(scenes[scene], "no scene " .. tostring(scene))()
collectgarbage()
close_session()
print("done")
