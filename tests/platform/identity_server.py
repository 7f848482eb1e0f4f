"""An HTTPS verification service on loopback: identity_server.py FOLDER.

Writes its certificate to FOLDER/cert.pem, prints its port, and keeps the last request in FOLDER/request.
The name in the request chooses the answer. It ends when the test stops reading its output.
"""
import http.server
import json
import select
import ssl
import subprocess
import sys
import threading
import time
from pathlib import Path

folder = Path(sys.argv[1])
ANSWERS = {"refused": (200, '{"code":0}'), "garbled": (200, "<html>"), "broken": (500, '{"code":1}'),
           "text": (200, '{"code":"1"}')}


class Service(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        (folder / "request").write_bytes(f"{self.path} {self.headers['Content-Type']} ".encode() + body)
        name = json.loads(body)["name"]
        if name == "silent":
            time.sleep(60)
        status, answer = ANSWERS.get(name, (200, '{"code":1}'))
        self.send_response(status)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer.encode())

    def log_message(self, *args):
        pass


subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                "/CN=test", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", folder / "key.pem", "-out",
                folder / "cert.pem"], check=True, stderr=subprocess.DEVNULL)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(folder / "cert.pem", folder / "key.pem")
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_port, flush=True)
hang_up = select.poll()
hang_up.register(sys.stdout, select.POLLERR)
hang_up.poll()
