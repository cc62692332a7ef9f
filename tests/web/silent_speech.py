# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""A speech server for Orca that says nothing: Orca's speech stays on (so
its debug output has every line it speaks, those of its message path too,
such as live regions and its modes), where a real synthesizer would need
an audio device (speech-dispatcher hangs without one). Orca loads it by
its module name, from its general.speechServerFactory setting."""

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._server = None

    def getInfo(self):
        return ["Silent", "silent"]

    def getVoiceFamilies(self):
        return []
