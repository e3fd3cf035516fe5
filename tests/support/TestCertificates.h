#pragma once
// A test certificate authority and a server certificate it signed for
// localhost and 127.0.0.1, made fresh by openssl in a temporary folder.
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/TempDir.h"

namespace testsupport {

class TestCertificates {
 public:
  TempDir dir;
  std::string ca, serverCert, serverKey;

  TestCertificates() {
    ca = MakeCa("ca");
    MakeServer("server", "DNS:localhost,IP:127.0.0.1");
    serverCert = dir / "server.pem";
    serverKey = dir / "server.key";
  }

  // A self-signed authority <name>.pem with its key <name>.key; returns the
  // certificate's path.
  std::string MakeCa(const std::string& name) {
    const std::string d = dir.str();
    Run("openssl req -x509" + kNewKey + " -keyout " + d + "/" + name + ".key -out " + d + "/" + name +
        ".pem -days 2 -subj /CN=" + name + " -addext basicConstraints=critical,CA:TRUE"
        " -addext keyUsage=critical,keyCertSign,cRLSign");
    return d + "/" + name + ".pem";
  }
  // A server certificate <name>.pem and key <name>.key for the subject
  // alternative names `san`, signed by the authority "ca".
  void MakeServer(const std::string& name, const std::string& san) {
    const std::string d = dir.str();
    std::ofstream(d + "/" + name + ".ext") << "subjectAltName=" << san
                                           << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    Run("openssl req" + kNewKey + " -keyout " + d + "/" + name + ".key -out " + d + "/" + name + ".csr -subj /CN=" +
        name);
    Run("openssl x509 -req -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " + d +
        "/ca.key -CAcreateserial -days 2 -out " + d + "/" + name + ".pem -extfile " + d + "/" + name + ".ext");
  }

 private:
  inline static const std::string kNewKey = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  static void Run(const std::string& cmd) {
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("openssl failed: " + cmd);
  }
};

}  // namespace testsupport
