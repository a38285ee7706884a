ardour {
	["type"] = "dsp",
	name = "Wisp Test Chord",
	category = "Utility",
	license = "MIT",
	author = "Wisp Arp tests",
	description = [[Presses C, E and G at its first cycle and holds them]]
}

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } }
end

local pressed = false

function dsp_run (_, _, n_samples)
	local n = 1
	for _, e in ipairs (midiin) do midiout[n] = e; n = n + 1 end
	if not pressed then
		for _, key in ipairs ({ 60, 64, 67 }) do
			midiout[n] = { time = 1, data = { 0x90, key, 100 } }
			n = n + 1
		end
		pressed = true
	end
end
