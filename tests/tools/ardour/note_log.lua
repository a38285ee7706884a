ardour {
	["type"] = "dsp",
	name = "Wisp Test Note Log",
	category = "Utility",
	license = "MIT",
	author = "Wisp Arp tests",
	description = [[Passes MIDI on and logs the notes it sees in shared memory]]
}

local kMax = 256

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = 0, audio_out = 0 } }
end

function dsp_init (rate)
	self:shmem():allocate (2 + kMax)
	self:shmem():clear ()
end

function dsp_run (_, _, n_samples)
	local shm = self:shmem ()
	local log = shm:to_int (0):array ()
	local n = 1
	for _, e in ipairs (midiin) do
		midiout[n] = e
		n = n + 1
		local status = e["data"][1] & 0xf0
		if status == 0x90 and e["data"][3] > 0 then
			local ons = log[1]
			if ons < kMax then log[3 + ons] = e["data"][2] end
			log[1] = ons + 1
		elseif status == 0x80 or status == 0x90 then
			log[2] = log[2] + 1
		end
	end
end
